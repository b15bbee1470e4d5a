// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/WorkerPool.h"

#include "picture/ThreadPriority.h"

namespace zelanor::picture {

// Runs queued jobs on threads that live as long as the pool. Start appends a job and wakes one
// thread; Work takes jobs from the front and runs them outside the lock, so a job may itself call
// Start. The queue, the running count and the ending flag are shared under one mutex.
WorkerPool::WorkerPool(int threads, Priority priority) : priority_(priority)
{
    for (int i = 0; i < std::max(1, threads); ++i)
        threads_.emplace_back([this] { Work(); });
}

WorkerPool::~WorkerPool()
{
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
    }
    // Clear locks the mutex itself, so the lock above must be released first.
    Clear();
    queued_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

void WorkerPool::Start(std::function<void()> job)
{
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    queued_.notify_one();
}

void WorkerPool::Clear()
{
    // Outlives the lock below, so destructors of the jobs' captures may call the pool without
    // deadlock.
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex_);
        dropped.swap(jobs_);
    }
    // If no job is running, no worker would wake those in WaitForDone.
    finished_.notify_all();
}

void WorkerPool::WaitForDone()
{
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return jobs_.empty() && running_ == 0; });
}

void WorkerPool::Work()
{
    if (priority_ == Priority::Idle) {
        LowerThisThreadToIdle();
    }
    std::unique_lock lock(mutex_);
    for (;;) {
        queued_.wait(lock, [this] { return ending_ || !jobs_.empty(); });
        if (ending_)
            return;
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        ++running_;
        lock.unlock();
        job();
        job = nullptr;  // its captures go before the pool counts it finished
        lock.lock();
        --running_;
        if (jobs_.empty() && running_ == 0)
            finished_.notify_all();
    }
}

} // namespace zelanor::picture
