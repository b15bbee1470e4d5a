// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/BackgroundDecodes.h"

#include "picture/DecodeMemory.h"
#include "picture/DecodeWork.h"
#include "picture/LoadThrough.h"

#include <QThread>

#include <algorithm>
#include <atomic>
#include <condition_variable>

namespace zelanor::picture {

// Decodes pictures on worker threads into a shared PictureStore, in two ways. In DecodeAhead a key
// moves from queued_ to running_ and out again, each step under mutex_, while the decode itself
// runs without the lock. DecodeSoonTasks gives each Task to its pool and also keeps it in tasks_;
// whichever thread wins Task::Claim runs it, and Take waits on the task itself for the result.
DecodeAhead::DecodeAhead(PictureStore& store) : store_(store), worker_(1, WorkerPool::Priority::Idle) {}

void DecodeAhead::Queue(const QString& path, const PictureKey& key)
{
    if (!Claim(key))
        return;
    worker_.Start([this, path, key] {
        if (!Start(key))
            return;
        const DecodeMemory::WorkerThread worker(DecodeMemory::Thread::DecodingAhead);
        LoadThrough(store_, OpenPictureFile(path), key.request);
        Finish(key);
    });
}

void DecodeAhead::CancelPending()
{
    // A job the worker has picked up but that has not yet passed Start finds its key gone from
    // queued_ and returns without decoding.
    worker_.Clear();
    std::lock_guard lock(mutex_);
    queued_.clear();
}

void DecodeAhead::Wait()
{
    worker_.WaitForDone();
}

bool DecodeAhead::Claim(const PictureKey& key)
{
    std::lock_guard lock(mutex_);
    if (queued_.contains(key) || running_.contains(key) || store_.Contains(key))
        return false;
    queued_.insert(key);
    return true;
}

bool DecodeAhead::Start(const PictureKey& key)
{
    std::lock_guard lock(mutex_);
    // The removal comes first, so a key the store already holds leaves queued_ as well and does
    // not block a later Queue.
    if (!queued_.remove(key) || store_.Contains(key))
        return false;
    running_.insert(key);
    return true;
}

void DecodeAhead::Finish(const PictureKey& key)
{
    std::lock_guard lock(mutex_);
    running_.remove(key);
}

class DecodeSoonTasks::Task {
public:
    Task(QString path, RequestKey request)
        : path_(std::move(path))
        , request_(std::move(request))
        , work_(EstimatedDecodeWork(path_, request_.target))
    {
    }

    std::int64_t Work() const { return work_; }

    // True for the one caller that is to run the task.
    bool Claim() { return !claimed_.exchange(true); }

    // Only the caller for whom Claim returned true may run this. The decode happens before mutex_
    // is taken, so the lock covers just the handing over of the result.
    void Run(PictureStore& store)
    {
        const OpenedPicture opened = OpenPictureFile(path_);
        LoadResult loaded = LoadThrough(store, opened, request_);
        std::lock_guard lock(mutex_);
        // identity_ stays empty when the file did not open, and an empty optional differs from
        // every identity, so ResultFor then returns none.
        if (opened.ok())
            identity_ = opened.file.identity;
        result_ = std::move(loaded);
        finished_ = true;
        done_.notify_all();
    }

    // The result once the task has run, when it decoded the file `opened`.
    std::optional<LoadResult> ResultFor(const FileIdentity& opened)
    {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return finished_; });
        if (identity_ != opened)
            return std::nullopt;
        return result_;
    }

private:
    const QString path_;
    const RequestKey request_;
    const std::int64_t work_;
    std::atomic<bool> claimed_{false};
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    std::optional<FileIdentity> identity_;  // of the file decoded, when it opened
    LoadResult result_;
};

// The user-interface thread decodes beside these workers when it gets to a
// picture first.
DecodeSoonTasks::DecodeSoonTasks(PictureStore& store)
    : store_(store)
    , workerCount_(std::max(1, QThread::idealThreadCount()))
    , workers_(workerCount_, WorkerPool::Priority::Normal)
{
}

void DecodeSoonTasks::Start(const std::vector<PictureRequest>& wanted)
{
    // Tasks still wanted move into this map. After the swap it holds the unwanted ones, which are
    // released when the function returns, outside the lock.
    QHash<RequestKey, std::shared_ptr<Task>> tasks;
    std::vector<std::shared_ptr<Task>> started;
    std::vector<std::int64_t> works;
    {
        std::lock_guard lock(mutex_);
        for (const PictureRequest& request : wanted) {
            RequestKey requestKey = RequestKey::For(request.path, request.target);
            if (auto task = tasks_.take(requestKey)) {
                works.push_back(task->Work());
                tasks.insert(std::move(requestKey), std::move(task));
                continue;
            }
            const auto key = KeyOfFileAt(request.path, requestKey);
            if (key && store_.Contains(*key))
                continue;
            auto task = std::make_shared<Task>(request.path, requestKey);
            works.push_back(task->Work());
            tasks.insert(std::move(requestKey), task);
            started.push_back(std::move(task));
        }
        tasks_.swap(tasks);
        userInterfaceHelps_ = !OneDecodeOutlastsTheRest(works, workerCount_);
    }
    // A long decode started last would run on alone after the others had ended. Equal works keep
    // the order of the request list.
    std::stable_sort(started.begin(), started.end(),
                     [](const auto& a, const auto& b) { return a->Work() > b->Work(); });
    for (std::shared_ptr<Task>& task : started) {
        // The job shares ownership of its task, so a task dropped from tasks_ by Start or Clear is
        // still decoded into the store unless another thread claimed it.
        workers_.Start([this, task = std::move(task)] {
            const DecodeMemory::WorkerThread worker(DecodeMemory::Thread::ShownSoon);
            if (task->Claim())
                task->Run(store_);
        });
    }
}

std::optional<LoadResult> DecodeSoonTasks::Take(const RequestKey& request, const FileIdentity& opened)
{
    std::shared_ptr<Task> task;
    bool helps = true;
    {
        std::lock_guard lock(mutex_);
        // Taking removes the task, so a second Take for the same request finds none until Start
        // adds one again.
        task = tasks_.take(request);
        helps = userInterfaceHelps_;
    }
    if (!task)
        return std::nullopt;
    if (helps && task->Claim()) {
        task->Run(store_);
    } else if (helps) {
        // While a worker decodes this picture, the tasks no worker has
        // started yet are done here rather than waited for.
        while (const auto other = UnclaimedTask())
            other->Run(store_);
    }
    // Blocks until the task has run, on whichever thread. When the workers are left alone, this
    // may include the time before one of them starts it.
    return task->ResultFor(opened);
}

void DecodeSoonTasks::Clear()
{
    std::lock_guard lock(mutex_);
    tasks_.clear();
}

void DecodeSoonTasks::Wait()
{
    workers_.WaitForDone();
}

std::shared_ptr<DecodeSoonTasks::Task> DecodeSoonTasks::UnclaimedTask()
{
    std::lock_guard lock(mutex_);
    for (const auto& task : std::as_const(tasks_)) {
        // Claiming is part of the search, so the caller must run the task it gets or its Take
        // would wait forever. The task stays in tasks_ for that later Take.
        if (task->Claim())
            return task;
    }
    return nullptr;
}

} // namespace zelanor::picture
