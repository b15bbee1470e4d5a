// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/DecodeMemory.h"

namespace zelanor::picture {

namespace {

// Counts the memory that decodes reserve against one budget and makes workers wait for room. Each
// thread carries its kind in this variable, the user interface unless a WorkerThread says
// otherwise, and a Reservation reads it once when made. The counters change under one mutex, and
// each release wakes the waiting workers to test again.
thread_local DecodeMemory::Thread tThread = DecodeMemory::Thread::UserInterface;

} // namespace

// Never destroyed: a program ends without waiting for a worker that decodes
// ahead, which may still hold a reservation, or wait for room, as the
// process ends.
DecodeMemory& DecodeMemory::Shared()
{
    static DecodeMemory& shared = *new DecodeMemory;
    return shared;
}

DecodeMemory::WorkerThread::WorkerThread(Thread kind) : previous_(tThread)
{
    tThread = kind;
}

DecodeMemory::WorkerThread::~WorkerThread()
{
    tThread = previous_;
}

DecodeMemory::Thread DecodeMemory::CurrentThread()
{
    return tThread;
}

DecodeMemory::Reservation::Reservation(DecodeMemory& memory, qint64 bytes)
    : memory_(memory)
    , bytes_(bytes)
    , thread_(CurrentThread())
{
    std::unique_lock lock(memory_.mutex_);
    if (thread_ == Thread::UserInterface) {
        memory_.userInterfaceBytes_ += bytes_;
    } else {
        // Alone, a decode larger than the whole budget still goes ahead.
        const auto fits = [this] {
            // Holds even when there is room, so small decodes ahead cannot keep slipping in before
            // a larger picture that is about to be shown.
            if (thread_ == Thread::DecodingAhead && memory_.waitingShownSoon_ > 0)
                return false;
            // With a budget of 192 MB and 150 reserved, a decode of 50 waits and one of 40 goes
            // ahead.
            return memory_.reservedBytes_ == 0 || memory_.reservedBytes_ + bytes_ <= memory_.budgetBytes_;
        };
        const bool shownSoon = thread_ == Thread::ShownSoon;
        ++memory_.waitingWorkers_;
        memory_.waitingShownSoon_ += shownSoon ? 1 : 0;
        // The wait releases the mutex, so others can see the two waiting counts meanwhile; they
        // must be raised before it and lowered after.
        memory_.released_.wait(lock, fits);
        --memory_.waitingWorkers_;
        memory_.waitingShownSoon_ -= shownSoon ? 1 : 0;
    }
    memory_.reservedBytes_ += bytes_;
}

DecodeMemory::Reservation::~Reservation()
{
    {
        std::lock_guard lock(memory_.mutex_);
        memory_.reservedBytes_ -= bytes_;
        if (thread_ == Thread::UserInterface)
            memory_.userInterfaceBytes_ -= bytes_;
    }
    // Wakes all of them, since the waiting workers need different amounts and a single one woken
    // might still not fit.
    memory_.released_.notify_all();
}

bool DecodeMemory::Reservation::MustGiveWay() const
{
    if (thread_ == Thread::UserInterface)
        return false;
    std::lock_guard lock(memory_.mutex_);
    if (thread_ == Thread::DecodingAhead && memory_.waitingShownSoon_ > 0)
        return true;
    // Being over the budget is not enough: a lone oversized worker decode may finish as long as
    // the user-interface thread holds nothing.
    return memory_.userInterfaceBytes_ > 0 && memory_.reservedBytes_ > memory_.budgetBytes_;
}

qint64 DecodeMemory::ReservedBytes() const
{
    std::lock_guard lock(mutex_);
    return reservedBytes_;
}

int DecodeMemory::WaitingWorkers() const
{
    std::lock_guard lock(mutex_);
    return waitingWorkers_;
}

} // namespace zelanor::picture
