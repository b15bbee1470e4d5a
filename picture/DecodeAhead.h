// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Decoding ahead: pictures of the questions still to come, decoded one at a
// time on a thread of idle priority into the store, so the user-interface
// thread keeps the other cores. A picture is queued once, and not at all
// when the store holds it for the file as it is now; a failed decode leaves
// nothing behind, so its error shows when the picture's question comes.

#include "picture/PictureKey.h"
#include "picture/PictureStore.h"
#include "picture/WorkerPool.h"

#include <QSet>

#include <mutex>

namespace zelanor::picture {

class DecodeAhead {
public:
    explicit DecodeAhead(PictureStore& store);
    DecodeAhead(const DecodeAhead&) = delete;
    DecodeAhead& operator=(const DecodeAhead&) = delete;

    // `key` is the picture's key for the file at `path` as it is now.
    void Queue(const QString& path, const PictureKey& key);
    // Forgets the decodes that have not started yet.
    void CancelPending();
    // Returns once no decode is queued or running.
    void Wait();

private:
    // True when the key should be queued: neither stored, queued nor being
    // decoded.
    bool Claim(const PictureKey& key);
    // True when the worker should decode the key now: it is still wanted and
    // no load has stored it meanwhile.
    bool Start(const PictureKey& key);
    void Finish(const PictureKey& key);

    PictureStore& store_;
    std::mutex mutex_;
    QSet<PictureKey> queued_;
    QSet<PictureKey> running_;
    WorkerPool worker_;  // last, so its thread ends before the rest goes
};

} // namespace zelanor::picture
