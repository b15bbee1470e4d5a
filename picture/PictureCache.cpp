// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/PictureCache.h"

#include "picture/DecodeMemory.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <list>
#include <mutex>
#include <optional>

namespace zelanor::picture {

namespace {

// What a picture is decoded for: the file's path and the drawing.
QString RequestKey(const QString& path, const DrawTarget& target)
{
    return QFileInfo(path).absoluteFilePath() + u'|' + QString::number(target.viewSize.width()) + u'x'
        + QString::number(target.viewSize.height()) + u'|' + QString::number(static_cast<int>(target.fit.scaling))
        + (target.fit.centred ? u'c' : u't');
}

// A decoded picture is cached under its request and the identity of the
// file it came from.
QString CacheKey(const QString& requestKey, const FileIdentity& file)
{
    return requestKey + u'|' + QString::number(file.device) + u':' + QString::number(file.inode) + u'|'
        + QString::number(file.size) + u'|' + QString::number(file.modifiedNanoseconds) + u'|'
        + QString::number(file.changedNanoseconds);
}

// The key of the file at `path` now, for choosing what to decode; Load goes
// by the file it opens.
std::optional<QString> CacheKeyAt(const QString& path, const DrawTarget& target)
{
    const auto identity = IdentityAt(path);
    if (!identity)
        return std::nullopt;
    return CacheKey(RequestKey(path, target), *identity);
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
        std::lock_guard lock(mutex);
        const auto found = index.find(key);
        if (found == index.end())
            return std::nullopt;
        entries.splice(entries.begin(), entries, *found);
        return entries.front().picture;
    }

    void Insert(const QString& key, const Picture& picture)
    {
        const qint64 bytes = picture.pixels.sizeInBytes();
        std::lock_guard lock(mutex);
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
        std::lock_guard lock(mutex);
        if (index.contains(key) || queued.contains(key) || running.contains(key))
            return false;
        queued.insert(key);
        return true;
    }

    // True when a worker should decode the key now: it is still wanted and
    // no load has cached it meanwhile.
    bool Start(const QString& key)
    {
        std::lock_guard lock(mutex);
        if (!queued.remove(key) || index.contains(key))
            return false;
        running.insert(key);
        return true;
    }

    void Release(const QString& key)
    {
        std::lock_guard lock(mutex);
        running.remove(key);
    }

    // Opens the file, serves it from the cache when the opened file is the
    // one cached, and decodes it otherwise, caching a picture whose file
    // stayed the same throughout.
    LoadResult LoadThrough(const OpenedPicture& opened, const DrawTarget& target)
    {
        if (!opened.ok() || !opened.file.stream)
            return DecodeOpenedPicture(opened, target);
        const QString key = CacheKey(RequestKey(opened.path, target), opened.file.identity);
        if (auto cached = Find(key))
            return {std::move(*cached), {}};
        LoadResult result = DecodeOpenedPicture(opened, target);
        if (result.ok() && IdentityOf(opened.file.stream.get()) == opened.file.identity)
            Insert(key, result.picture);
        return result;
    }

    std::shared_ptr<Task> TakeTask(const QString& requestKey)
    {
        std::lock_guard lock(mutex);
        return soonTasks.take(requestKey);
    }

    std::shared_ptr<Task> UnclaimedTask();

    mutable std::mutex mutex;
    const qint64 budgetBytes;
    qint64 cachedBytes = 0;
    std::list<Entry> entries;  // most recently used first
    QHash<QString, std::list<Entry>::iterator> index;
    QSet<QString> queued;
    QSet<QString> running;
    // DecodeSoon's tasks by request, until their Load takes them.
    QHash<QString, std::shared_ptr<Task>> soonTasks;
};

// One picture of DecodeSoon: run once, by a worker or by the Load that
// wants it before any worker has started it.
struct PictureCache::Task {
    Task(QString path, DrawTarget target) : path(std::move(path)), target(target) {}

    bool Claim() { return !claimed.exchange(true); }

    void Run(Store& store)
    {
        const OpenedPicture opened = OpenPictureFile(path);
        LoadResult loaded = store.LoadThrough(opened, target);
        std::lock_guard lock(mutex);
        if (opened.ok())
            identity = opened.file.identity;
        result = std::move(loaded);
        finished = true;
        done.notify_all();
    }

    void Wait()
    {
        std::unique_lock lock(mutex);
        done.wait(lock, [this] { return finished; });
    }

    const QString path;
    const DrawTarget target;
    std::atomic<bool> claimed{false};
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    std::optional<FileIdentity> identity;  // of the file decoded, when it opened
    LoadResult result;
};

std::shared_ptr<PictureCache::Task> PictureCache::Store::UnclaimedTask()
{
    std::lock_guard lock(mutex);
    for (const auto& task : std::as_const(soonTasks)) {
        if (task->Claim())
            return task;
    }
    return nullptr;
}

// Decoding ahead takes one core at idle priority, so the user-interface
// thread keeps the others. The pictures to be shown next take every core;
// the user-interface thread decodes beside these workers when it gets to one
// first.
PictureCache::PictureCache(qint64 budgetBytes)
    : store_(std::make_shared<Store>(budgetBytes))
    , workers_(1, WorkerPool::Priority::Idle)
    , soonWorkers_(QThread::idealThreadCount(), WorkerPool::Priority::Normal)
{
}

PictureCache::~PictureCache()
{
    workers_.Clear();
    soonWorkers_.Clear();
}

LoadResult PictureCache::Load(const QString& path, const DrawTarget& target)
{
    const OpenedPicture opened = OpenPictureFile(path);
    if (!opened.ok() || !opened.file.stream)
        return DecodeOpenedPicture(opened, target);
    if (const auto task = store_->TakeTask(RequestKey(path, target))) {
        if (task->Claim()) {
            task->Run(*store_);
        } else {
            // While a worker decodes this picture, the tasks no worker has
            // started yet are done here rather than waited for.
            while (const auto other = store_->UnclaimedTask())
                other->Run(*store_);
            task->Wait();
        }
        if (task->identity == opened.file.identity)
            return task->result;
    }
    return store_->LoadThrough(opened, target);
}

void PictureCache::Prefetch(const QString& path, const DrawTarget& target)
{
    const auto key = CacheKeyAt(path, target);
    if (!key || !store_->Claim(*key))
        return;
    workers_.Start([store = store_, path, target, key = *key] {
        if (!store->Start(key))
            return;
        const DecodeMemory::WorkerThread worker(DecodeMemory::Thread::DecodingAhead);
        // A failed decode leaves nothing behind; its error shows when the
        // picture's question comes.
        store->LoadThrough(OpenPictureFile(path), target);
        store->Release(key);
    });
}

void PictureCache::DecodeSoon(const std::vector<Request>& wanted)
{
    QHash<QString, std::shared_ptr<Task>> tasks;
    std::vector<std::shared_ptr<Task>> started;
    {
        std::lock_guard lock(store_->mutex);
        for (const Request& request : wanted) {
            const QString requestKey = RequestKey(request.path, request.target);
            if (auto task = store_->soonTasks.take(requestKey)) {
                tasks.insert(requestKey, std::move(task));
                continue;
            }
            const auto identity = IdentityAt(request.path);
            if (identity && store_->index.contains(CacheKey(requestKey, *identity)))
                continue;
            auto task = std::make_shared<Task>(request.path, request.target);
            tasks.insert(requestKey, task);
            started.push_back(std::move(task));
        }
        store_->soonTasks.swap(tasks);
    }
    for (std::shared_ptr<Task>& task : started) {
        soonWorkers_.Start([store = store_, task = std::move(task)] {
            const DecodeMemory::WorkerThread worker(DecodeMemory::Thread::ShownSoon);
            if (task->Claim())
                task->Run(*store);
        });
    }
}

void PictureCache::CancelPending()
{
    workers_.Clear();
    std::lock_guard lock(store_->mutex);
    store_->queued.clear();
}

void PictureCache::Clear()
{
    CancelPending();
    std::lock_guard lock(store_->mutex);
    store_->soonTasks.clear();
    store_->entries.clear();
    store_->index.clear();
    store_->cachedBytes = 0;
}

void PictureCache::PrefetchOnly(const std::vector<Request>& wanted)
{
    CancelPending();
    QSet<QString> keep;
    for (const Request& request : wanted) {
        if (const auto key = CacheKeyAt(request.path, request.target))
            keep.insert(*key);
    }
    {
        std::lock_guard lock(store_->mutex);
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
    const auto key = CacheKeyAt(path, target);
    std::lock_guard lock(store_->mutex);
    return key && store_->index.contains(*key);
}

qint64 PictureCache::CachedBytes() const
{
    std::lock_guard lock(store_->mutex);
    return store_->cachedBytes;
}

void PictureCache::WaitForPrefetches()
{
    workers_.WaitForDone();
    soonWorkers_.WaitForDone();
}

} // namespace zelanor::picture
