// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/DecodeMemory.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

using zelanor::picture::DecodeMemory;

namespace {

constexpr qint64 kBudget = 100;

void SpinUntil(const auto& done)
{
    while (!done())
        std::this_thread::yield();
}

using Thread = DecodeMemory::Thread;

// A reservation made on a worker thread, kept by the caller.
void ReserveOnWorker(std::optional<DecodeMemory::Reservation>& reservation, DecodeMemory& memory, qint64 bytes,
                     Thread kind = Thread::ShownSoon)
{
    std::jthread([&] {
        const DecodeMemory::WorkerThread worker(kind);
        reservation.emplace(memory, bytes);
    }).join();
}

} // namespace

// A worker's decode that does not fit beside the ones under way waits for
// room; alone, a decode larger than the budget goes ahead.
TEST(DecodeMemoryTest, WorkerWaitsForRoomButGoesAheadAlone)
{
    DecodeMemory memory(kBudget);
    std::optional<DecodeMemory::Reservation> first;
    ReserveOnWorker(first, memory, 70);

    bool secondThrough = false;
    std::jthread second([&] {
        const DecodeMemory::WorkerThread worker(Thread::ShownSoon);
        const DecodeMemory::Reservation reservation(memory, 50);
        secondThrough = true;
    });
    SpinUntil([&] { return memory.WaitingWorkers() == 1; });
    EXPECT_EQ(memory.ReservedBytes(), 70);
    first.reset();
    second.join();
    EXPECT_TRUE(secondThrough);

    std::optional<DecodeMemory::Reservation> huge;
    ReserveOnWorker(huge, memory, 5 * kBudget);
    EXPECT_EQ(memory.ReservedBytes(), 5 * kBudget);
    huge.reset();
    EXPECT_EQ(memory.ReservedBytes(), 0);
}

// The user-interface thread never waits; while it goes beyond the budget,
// the workers' decodes give way, and its own never does.
TEST(DecodeMemoryTest, UserInterfaceThreadNeverWaitsAndWorkersGiveWay)
{
    DecodeMemory memory(kBudget);
    std::optional<DecodeMemory::Reservation> worker;
    ReserveOnWorker(worker, memory, 80);
    EXPECT_FALSE(worker->MustGiveWay());
    {
        const DecodeMemory::Reservation mine(memory, 80);
        EXPECT_EQ(memory.ReservedBytes(), 160);
        EXPECT_TRUE(worker->MustGiveWay());
        EXPECT_FALSE(mine.MustGiveWay());
    }
    EXPECT_FALSE(worker->MustGiveWay());
    worker.reset();
    EXPECT_EQ(memory.ReservedBytes(), 0);
}

// A picture about to be shown goes before the decodes ahead: while its
// worker waits for room, they give way and wait.
TEST(DecodeMemoryTest, DecodesAheadGiveWayToAPictureAboutToBeShown)
{
    DecodeMemory memory(kBudget);
    std::optional<DecodeMemory::Reservation> ahead;
    ReserveOnWorker(ahead, memory, 80, Thread::DecodingAhead);
    EXPECT_FALSE(ahead->MustGiveWay());

    std::optional<DecodeMemory::Reservation> soon;
    std::jthread shownSoon([&] {
        const DecodeMemory::WorkerThread worker(Thread::ShownSoon);
        soon.emplace(memory, 80);
    });
    SpinUntil([&] { return memory.WaitingWorkers() == 1; });
    EXPECT_TRUE(ahead->MustGiveWay());
    ahead.reset();
    shownSoon.join();
    EXPECT_EQ(memory.ReservedBytes(), 80);
    EXPECT_FALSE(soon->MustGiveWay());
}
