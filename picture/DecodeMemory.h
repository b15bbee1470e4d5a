// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The memory that the decodes under way on all threads need together, held
// within a budget. A decode reserves what it will need once it has read the
// picture's header, before it allocates: the pixels it produces and, for a
// progressive photograph, its coefficients (some 150 MB for 48 MP, whatever
// size it is drawn at). A worker waits until the decodes under way leave
// room for its own; the user-interface thread never waits. When it goes
// beyond the budget, the workers' decodes give way, and start again once
// there is room. Decodes ahead come last: they also give way to a worker
// decoding a picture about to be shown, and wait while one waits, since the
// user-interface thread may be waiting for that picture.

#include <QtGlobal>

#include <condition_variable>
#include <mutex>

namespace zelanor::picture {

class DecodeMemory {
public:
    // Room for one 48 MP progressive photograph beside a few smaller ones.
    static constexpr qint64 DefaultBudgetBytes = qint64(192) << 20;

    explicit DecodeMemory(qint64 budgetBytes = DefaultBudgetBytes) : budgetBytes_(budgetBytes) {}
    DecodeMemory(const DecodeMemory&) = delete;
    DecodeMemory& operator=(const DecodeMemory&) = delete;

    // The budget every decode of the program shares.
    static DecodeMemory& Shared();

    enum class Thread { UserInterface, ShownSoon, DecodingAhead };

    // Marks the current thread as a worker of the given kind for its lifetime.
    class WorkerThread {
    public:
        explicit WorkerThread(Thread kind);
        ~WorkerThread();
        WorkerThread(const WorkerThread&) = delete;
        WorkerThread& operator=(const WorkerThread&) = delete;

    private:
        Thread previous_;
    };
    static Thread CurrentThread();

    // Holds `bytes` of the budget until it is destroyed.
    class Reservation {
    public:
        Reservation(DecodeMemory& memory, qint64 bytes);
        ~Reservation();
        Reservation(const Reservation&) = delete;
        Reservation& operator=(const Reservation&) = delete;

        // True when a worker's decode should stop and start again later:
        // the user-interface thread needs the room.
        bool MustGiveWay() const;

    private:
        DecodeMemory& memory_;
        const qint64 bytes_;
        const Thread thread_;
    };

    qint64 ReservedBytes() const;
    // How many workers wait for room.
    int WaitingWorkers() const;

private:
    const qint64 budgetBytes_;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    qint64 reservedBytes_ = 0;
    qint64 userInterfaceBytes_ = 0;
    int waitingWorkers_ = 0;
    int waitingShownSoon_ = 0;
};

} // namespace zelanor::picture
