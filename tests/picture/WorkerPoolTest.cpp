// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using zelanor::picture::WorkerPool;

TEST(WorkerPoolTest, RunsEveryJobStartedAndWaitsForThemAll)
{
    std::atomic<int> done{0};
    WorkerPool pool(3, WorkerPool::Priority::Normal);
    for (int i = 0; i < 200; ++i)
        pool.Start([&done] { ++done; });
    pool.WaitForDone();
    EXPECT_EQ(done.load(), 200);
}

// The pool goes with the window that owns it, and the program's end waits for
// it: whether its threads wait for work, have just been woken, or work, its
// end must come. Many rounds, since a missed wake-up shows only now and then.
TEST(WorkerPoolTest, EndsWhetherItsThreadsWaitOrWork)
{
    std::atomic<int> started{0};
    for (int round = 0; round < 400; ++round) {
        WorkerPool pool(3, round % 2 == 0 ? WorkerPool::Priority::Normal : WorkerPool::Priority::Idle);
        for (int job = 0; job < round % 4; ++job) {
            pool.Start([&started] {
                ++started;
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            });
        }
        if (round % 3 == 0)
            std::this_thread::yield();
    }
    SUCCEED() << started.load() << " jobs ran before their pools ended";
}
