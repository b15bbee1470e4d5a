// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The pictures about to be shown, decoded all at once at normal priority,
// one task per picture on a thread per core. Each task runs once: on a
// worker, or on the user-interface thread when its load comes before any
// worker has started it. What a task decodes goes into the store as well.

#include "picture/PictureKey.h"
#include "picture/PictureStore.h"
#include "picture/WorkerPool.h"

#include <QHash>

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace zelanor::picture {

class DecodeSoonTasks {
public:
    explicit DecodeSoonTasks(PictureStore& store);
    DecodeSoonTasks(const DecodeSoonTasks&) = delete;
    DecodeSoonTasks& operator=(const DecodeSoonTasks&) = delete;

    // Starts a task for each wanted picture the store does not hold for the
    // file as it is now; a task already there for one is kept. Tasks that
    // are not wanted again are dropped.
    void Start(const std::vector<PictureRequest>& wanted);
    // The result of the request's task, taken from it: joined when a worker
    // decodes it, run here when none has started it. None when there is no
    // task, or it decoded another file than the one `opened` names.
    std::optional<LoadResult> Take(const RequestKey& request, const FileIdentity& opened);
    // Drops every task.
    void Clear();
    // Returns once no worker runs a task.
    void Wait();

private:
    class Task;

    PictureStore& store_;
    std::mutex mutex_;
    // The tasks by request, until their load takes them.
    QHash<RequestKey, std::shared_ptr<Task>> tasks_;
    WorkerPool workers_;  // last, so its threads end before the rest goes
};

} // namespace zelanor::picture
