// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/PictureStore.h"

namespace zelanor::picture {

// Keeps decoded pictures in a QCache, each costing its bytes of pixels, behind one mutex that
// every access takes. When an insert would exceed the budget, the least recently used pictures are
// dropped.
PictureStore::PictureStore(qint64 budgetBytes) : pictures_(budgetBytes) {}

std::optional<Picture> PictureStore::Find(const PictureKey& key)
{
    std::lock_guard lock(mutex_);
    // object() marks the entry as used, so even a lookup changes the cache. The copy is made under
    // the lock, since an eviction would delete the original.
    if (const Picture* picture = pictures_.object(key))
        return *picture;
    return std::nullopt;
}

void PictureStore::Insert(const PictureKey& key, const Picture& picture)
{
    const qint64 bytes = picture.pixels.sizeInBytes();
    std::lock_guard lock(mutex_);
    // Two threads may decode the same picture; the first one stored stays.
    if (bytes > pictures_.maxCost() || pictures_.contains(key))
        return;
    pictures_.insert(key, new Picture(picture), bytes);
}

bool PictureStore::Contains(const PictureKey& key) const
{
    std::lock_guard lock(mutex_);
    return pictures_.contains(key);
}

void PictureStore::KeepOnly(const QSet<PictureKey>& keep)
{
    std::lock_guard lock(mutex_);
    // keys() returns a list of its own, so removing entries does not disturb the loop.
    for (const PictureKey& key : pictures_.keys()) {
        if (!keep.contains(key))
            pictures_.remove(key);
    }
}

void PictureStore::Clear()
{
    std::lock_guard lock(mutex_);
    pictures_.clear();
}

qint64 PictureStore::Bytes() const
{
    std::lock_guard lock(mutex_);
    return pictures_.totalCost();
}

} // namespace zelanor::picture
