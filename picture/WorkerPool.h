// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A fixed number of threads running queued jobs in their order. Built on the
// standard library's threads and locks alone, so that ThreadSanitizer sees
// every hand-over between the threads. The threads are told to end by a flag
// under the lock rather than by stop tokens: with the MinGW C++ library a
// stop callback's end can be missed, and the pool's end would wait for ever.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace zelanor::picture {

class WorkerPool {
public:
    enum class Priority { Normal, Idle };

    WorkerPool(int threads, Priority priority);
    // Drops the jobs not started yet and waits for the running ones.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void Start(std::function<void()> job);
    // Drops the jobs not started yet.
    void Clear();
    // Returns once no job is queued or running.
    void WaitForDone();

private:
    void Work();

    const Priority priority_;
    std::mutex mutex_;
    std::condition_variable queued_;
    std::condition_variable finished_;
    std::deque<std::function<void()>> jobs_;
    int running_ = 0;
    bool ending_ = false;
    std::vector<std::thread> threads_;
};

} // namespace zelanor::picture
