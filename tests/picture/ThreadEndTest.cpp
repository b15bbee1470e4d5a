// SPDX-License-Identifier: GPL-3.0-or-later

#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace {

// A thread_local object that, destroyed as its thread ends, reads another
// of the thread's thread-local values: it finds what the thread left there
// only while the thread's thread-local storage still lives.
thread_local int tLeftByThread = 0;
std::atomic<int> gReadAtThreadEnd = -1;

struct ReaderAtThreadEnd {
    ~ReaderAtThreadEnd() { gReadAtThreadEnd = tLeftByThread; }
};

void LeaveValueAndReader()
{
    tLeftByThread = 42;
    thread_local ReaderAtThreadEnd reader;
    static_cast<void>(&reader);
}

struct ThreadKind {
    const char* name;
    std::function<void()> runToEnd;
};

} // namespace

// The decoding workers are the C++ library's threads; Qt starts its own
// (the picture manager's pool, Qt's internal ones), on Windows through the
// system's thread exit rather than the C++ library's. In both, the
// thread's thread_local objects are destroyed before their storage is freed:
// a destructor on freed storage can fault at the thread's end, and on
// Windows such a fault once left a lock held that kept the program from
// ending at exit.
TEST(ThreadEndTest, ThreadLocalObjectsAreDestroyedBeforeTheirStorage)
{
    const ThreadKind kinds[] = {
        {"std::thread", [] { std::thread(LeaveValueAndReader).join(); }},
        {"QThread", [] {
             const std::unique_ptr<QThread> thread(QThread::create(LeaveValueAndReader));
             thread->start();
             thread->wait();
         }},
    };
    for (const ThreadKind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        gReadAtThreadEnd = -1;
        kind.runToEnd();
        // On Linux QThread::wait() returns before the thread's thread_local
        // objects are destroyed.
        while (gReadAtThreadEnd == -1)
            std::this_thread::yield();
        EXPECT_EQ(gReadAtThreadEnd, 42);
    }
}
