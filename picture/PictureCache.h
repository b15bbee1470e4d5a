// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Decoded pictures kept for the questions to come. Prefetch decodes files on
// a background thread at idle priority while the user reads a question; Load,
// on the user-interface thread, takes a cached picture when the file is
// unchanged since it was decoded and otherwise decodes the file itself. Load
// never waits for a worker, and its errors are exactly those of a plain load:
// a failed prefetch leaves nothing behind.

#include "picture/PictureLoader.h"

#include <QString>
#include <QThreadPool>

#include <memory>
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
    struct Request {
        QString path;
        DrawTarget target;
    };
    // Forgets the prefetches not started yet and the cached pictures that
    // are not wanted, then prefetches the wanted ones in their order.
    void PrefetchOnly(const std::vector<Request>& wanted);

    bool Contains(const QString& path, const DrawTarget& target) const;
    qint64 CachedBytes() const;
    void WaitForPrefetches();

private:
    struct Store;
    std::shared_ptr<Store> store_;
    QThreadPool workers_;
};

} // namespace zelanor::picture
