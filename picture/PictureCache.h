// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Decoded pictures kept for the questions to come. Prefetch decodes files on
// a background thread at idle priority while the user reads a question;
// DecodeSoon decodes the pictures about to be shown all at once, one task per
// picture on every core. Load, on the user-interface thread, takes a kept
// picture when the file is still the same one it was decoded from, takes the
// result of a DecodeSoon task, and otherwise decodes the file itself. Load
// never waits for a decode ahead, and its errors are exactly those of a plain
// load: a failed prefetch leaves nothing behind.
//
// A picture is kept under the identity of the file it was decoded from
// (device, inode, size, modification and change times), read from the
// descriptor the decode read, and served only when the descriptor that Load
// opens shows the same identity: a file that can no longer be opened gives
// its error, and one replaced meanwhile is decoded again.
//
// The pictures themselves sit in a PictureStore, which DecodeAhead and
// DecodeSoonTasks (BackgroundDecodes.h) decode into.

#include "picture/BackgroundDecodes.h"
#include "picture/PictureKey.h"
#include "picture/PictureLoader.h"
#include "picture/PictureStore.h"

#include <QString>

#include <vector>

namespace zelanor::picture {

class PictureCache {
public:
    static constexpr qint64 DefaultBudgetBytes = qint64(128) << 20;

    explicit PictureCache(qint64 budgetBytes = DefaultBudgetBytes);
    // Drops the decodes not yet started and lets the running ones finish.
    ~PictureCache();

    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    LoadResult Load(const QString& path, const DrawTarget& target);
    void Prefetch(const QString& path, const DrawTarget& target);
    // Forgets the prefetches that have not started yet.
    void CancelPending();
    // Forgets those and every cached picture.
    void Clear();
    using Request = PictureRequest;
    // Forgets the prefetches not started yet and the cached pictures that
    // are not wanted, then prefetches the wanted ones in their order.
    void PrefetchOnly(const std::vector<Request>& wanted);
    // Starts decoding, at normal priority and in parallel, the pictures that
    // Load is about to be asked for; those already cached are left alone. A
    // Load of one of them joins its task, or runs it itself when it has not
    // started yet. Earlier such tasks that are not wanted again are dropped.
    void DecodeSoon(const std::vector<Request>& wanted);

    bool Contains(const QString& path, const DrawTarget& target) const;
    qint64 CachedBytes() const;
    // Waits for the decodes ahead and the DecodeSoon tasks.
    void WaitForPrefetches();

private:
    PictureStore store_;
    DecodeAhead ahead_;
    DecodeSoonTasks soon_;
};

} // namespace zelanor::picture
