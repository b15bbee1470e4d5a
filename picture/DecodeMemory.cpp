// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/DecodeMemory.h"

namespace zelanor::picture {

namespace {

thread_local bool tWorkerThread = false;

} // namespace

DecodeMemory& DecodeMemory::Shared()
{
    static DecodeMemory shared;
    return shared;
}

DecodeMemory::WorkerThread::WorkerThread() : previous_(tWorkerThread)
{
    tWorkerThread = true;
}

DecodeMemory::WorkerThread::~WorkerThread()
{
    tWorkerThread = previous_;
}

bool DecodeMemory::OnWorkerThread()
{
    return tWorkerThread;
}

DecodeMemory::Reservation::Reservation(DecodeMemory& memory, qint64 bytes)
    : memory_(memory)
    , bytes_(bytes)
    , worker_(OnWorkerThread())
{
    std::unique_lock lock(memory_.mutex_);
    if (worker_) {
        // Alone, a decode larger than the whole budget still goes ahead.
        const auto fits = [this] {
            return memory_.reservedBytes_ == 0 || memory_.reservedBytes_ + bytes_ <= memory_.budgetBytes_;
        };
        ++memory_.waitingWorkers_;
        memory_.released_.wait(lock, fits);
        --memory_.waitingWorkers_;
    } else {
        memory_.userInterfaceBytes_ += bytes_;
    }
    memory_.reservedBytes_ += bytes_;
}

DecodeMemory::Reservation::~Reservation()
{
    {
        std::lock_guard lock(memory_.mutex_);
        memory_.reservedBytes_ -= bytes_;
        if (!worker_)
            memory_.userInterfaceBytes_ -= bytes_;
    }
    memory_.released_.notify_all();
}

bool DecodeMemory::Reservation::MustGiveWay() const
{
    if (!worker_)
        return false;
    std::lock_guard lock(memory_.mutex_);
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
