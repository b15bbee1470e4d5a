// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/PictureCache.h"

#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>

#include <list>
#include <optional>

namespace zelanor::picture {

namespace {

// A picture is cached under its path, the size it is decoded for and the
// file's size and modification time, so an edited file is decoded again.
std::optional<QString> CacheKey(const QString& path, const DrawTarget& target)
{
    const QFileInfo file(path);
    if (!file.isFile())
        return std::nullopt;
    return QStringLiteral("%1|%2x%3|%4%5|%6|%7")
        .arg(file.absoluteFilePath())
        .arg(target.viewSize.width())
        .arg(target.viewSize.height())
        .arg(static_cast<int>(target.fit.scaling))
        .arg(target.fit.centred ? 'c' : 't')
        .arg(file.size())
        .arg(file.lastModified().toMSecsSinceEpoch());
}

} // namespace

struct PictureCache::Store {
    struct Entry {
        QString key;
        Picture picture;
        qint64 bytes;
    };

    explicit Store(qint64 budget) : budgetBytes(budget) {}

    std::optional<Picture> Find(const QString& key)
    {
        QMutexLocker lock(&mutex);
        const auto found = index.find(key);
        if (found == index.end())
            return std::nullopt;
        entries.splice(entries.begin(), entries, *found);
        return entries.front().picture;
    }

    void Insert(const QString& key, const Picture& picture)
    {
        const qint64 bytes = picture.pixels.sizeInBytes();
        QMutexLocker lock(&mutex);
        running.remove(key);
        if (bytes > budgetBytes || index.contains(key))
            return;
        entries.push_front({key, picture, bytes});
        index.insert(key, entries.begin());
        cachedBytes += bytes;
        while (cachedBytes > budgetBytes) {
            cachedBytes -= entries.back().bytes;
            index.remove(entries.back().key);
            entries.pop_back();
        }
    }

    // True when the caller should queue the key: neither cached, queued nor
    // being decoded.
    bool Claim(const QString& key)
    {
        QMutexLocker lock(&mutex);
        if (index.contains(key) || queued.contains(key) || running.contains(key))
            return false;
        queued.insert(key);
        return true;
    }

    // True when a worker should decode the key now: it is still wanted and
    // no load has cached it meanwhile.
    bool Start(const QString& key)
    {
        QMutexLocker lock(&mutex);
        if (!queued.remove(key) || index.contains(key))
            return false;
        running.insert(key);
        return true;
    }

    void Release(const QString& key)
    {
        QMutexLocker lock(&mutex);
        running.remove(key);
    }

    mutable QMutex mutex;
    const qint64 budgetBytes;
    qint64 cachedBytes = 0;
    std::list<Entry> entries;  // most recently used first
    QHash<QString, std::list<Entry>::iterator> index;
    QSet<QString> queued;
    QSet<QString> running;
};

PictureCache::PictureCache(qint64 budgetBytes)
    : store_(std::make_shared<Store>(budgetBytes))
{
    // One decode at a time: the user-interface thread keeps the other cores,
    // and memory stays low, since a progressive 48 MP photograph needs some
    // 150 MB of coefficients while it decodes, whatever size it is drawn at.
    workers_.setMaxThreadCount(1);
    workers_.setThreadPriority(QThread::IdlePriority);
}

PictureCache::~PictureCache()
{
    workers_.clear();
    workers_.waitForDone();
}

LoadResult PictureCache::Load(const QString& path, const DrawTarget& target)
{
    const auto key = CacheKey(path, target);
    if (key) {
        if (auto cached = store_->Find(*key))
            return {std::move(*cached), {}};
    }
    LoadResult result = LoadPictureFile(path, target);
    if (key && result.ok() && CacheKey(path, target) == key)
        store_->Insert(*key, result.picture);
    return result;
}

void PictureCache::Prefetch(const QString& path, const DrawTarget& target)
{
    const auto key = CacheKey(path, target);
    if (!key || !store_->Claim(*key))
        return;
    workers_.start([store = store_, path, target, key = *key] {
        if (!store->Start(key))
            return;
        LoadResult result = LoadPictureFile(path, target);
        // A file changed while it was decoded is left for the next load.
        if (result.ok() && CacheKey(path, target) == key)
            store->Insert(key, result.picture);
        else
            store->Release(key);
    });
}

void PictureCache::CancelPending()
{
    workers_.clear();
    QMutexLocker lock(&store_->mutex);
    store_->queued.clear();
}

void PictureCache::Clear()
{
    CancelPending();
    QMutexLocker lock(&store_->mutex);
    store_->entries.clear();
    store_->index.clear();
    store_->cachedBytes = 0;
}

void PictureCache::PrefetchOnly(const std::vector<Request>& wanted)
{
    CancelPending();
    QSet<QString> keep;
    for (const Request& request : wanted) {
        if (const auto key = CacheKey(request.path, request.target))
            keep.insert(*key);
    }
    {
        QMutexLocker lock(&store_->mutex);
        for (auto entry = store_->entries.begin(); entry != store_->entries.end();) {
            if (keep.contains(entry->key)) {
                ++entry;
                continue;
            }
            store_->cachedBytes -= entry->bytes;
            store_->index.remove(entry->key);
            entry = store_->entries.erase(entry);
        }
    }
    for (const Request& request : wanted)
        Prefetch(request.path, request.target);
}

bool PictureCache::Contains(const QString& path, const DrawTarget& target) const
{
    const auto key = CacheKey(path, target);
    QMutexLocker lock(&store_->mutex);
    return key && store_->index.contains(*key);
}

qint64 PictureCache::CachedBytes() const
{
    QMutexLocker lock(&store_->mutex);
    return store_->cachedBytes;
}

void PictureCache::WaitForPrefetches()
{
    workers_.waitForDone();
}

} // namespace zelanor::picture
