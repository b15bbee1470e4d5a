// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Decoded pictures kept within a budget of bytes: when a new one does not
// fit, those used longest ago leave first. Safe to use from any thread.

#include "picture/PictureKey.h"

#include <QCache>
#include <QSet>

#include <mutex>
#include <optional>

namespace zelanor::picture {

class PictureStore {
public:
    explicit PictureStore(qint64 budgetBytes);
    PictureStore(const PictureStore&) = delete;
    PictureStore& operator=(const PictureStore&) = delete;

    // The picture kept under `key`, now the most recently used.
    std::optional<Picture> Find(const PictureKey& key);
    // Keeps the picture unless one is kept under `key` already or it is
    // larger than the whole budget.
    void Insert(const PictureKey& key, const Picture& picture);
    bool Contains(const PictureKey& key) const;
    // Forgets every picture whose key `keep` does not hold.
    void KeepOnly(const QSet<PictureKey>& keep);
    void Clear();
    qint64 Bytes() const;

private:
    mutable std::mutex mutex_;
    QCache<PictureKey, Picture> pictures_;  // cost: the pixels' bytes
};

} // namespace zelanor::picture
