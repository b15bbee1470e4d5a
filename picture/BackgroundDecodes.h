// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The two ways pictures are decoded on worker threads into the store before
// a load asks for them; each load then finds its picture there (or, for the
// pictures about to be shown, takes it from its task).

#include "picture/PictureKey.h"
#include "picture/PictureStore.h"
#include "picture/WorkerPool.h"

#include <QHash>
#include <QSet>

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace zelanor::picture {

// Decoding ahead: pictures of the questions still to come, decoded one at a
// time on a thread of idle priority, so the user-interface thread keeps the
// other cores. A picture is queued once, and not at all when the store holds
// it for the file as it is now; a failed decode leaves nothing behind, so its
// error shows when the picture's question comes.
class DecodeAhead {
public:
    explicit DecodeAhead(PictureStore& store);
    DecodeAhead(const DecodeAhead&) = delete;
    DecodeAhead& operator=(const DecodeAhead&) = delete;

    // `key` is the picture's key for the file at `path` as it is now.
    void Queue(const QString& path, const PictureKey& key);
    // Forgets the decodes that have not started yet.
    void CancelPending();
    // Returns once no decode is queued or running.
    void Wait();

private:
    // True when the key should be queued: neither stored, queued nor being
    // decoded.
    bool Claim(const PictureKey& key);
    // True when the worker should decode the key now: it is still wanted and
    // no load has stored it meanwhile.
    bool Start(const PictureKey& key);
    void Finish(const PictureKey& key);

    PictureStore& store_;
    std::mutex mutex_;
    QSet<PictureKey> queued_;
    QSet<PictureKey> running_;
    WorkerPool worker_;  // last, so its thread ends before the rest goes
};

// The pictures about to be shown, decoded all at once at normal priority,
// one task per picture on a thread per core, the longest first. Each task
// runs once: on a worker, or on the user-interface thread when its load comes
// before any worker has started it. What a task decodes goes into the store
// as well. When one picture will take longer than the others together on the
// remaining cores (a progressive photograph beside baseline ones), the
// user-interface thread leaves every task to the workers: a decode of its
// own beside them would only slow that longest one down.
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
    // decodes it, run here when none has started it (doing meanwhile the
    // tasks no worker has started yet), unless the workers are left alone.
    // None when there is no task, or it decoded another file than the one
    // `opened` names.
    std::optional<LoadResult> Take(const RequestKey& request, const FileIdentity& opened);
    // Drops every task.
    void Clear();
    // Returns once no worker runs a task.
    void Wait();

private:
    class Task;
    std::shared_ptr<Task> UnclaimedTask();

    PictureStore& store_;
    const int workerCount_;
    std::mutex mutex_;
    // The tasks by request, until their load takes them.
    QHash<RequestKey, std::shared_ptr<Task>> tasks_;
    bool userInterfaceHelps_ = true;
    WorkerPool workers_;  // last, so its threads end before the rest goes
};

} // namespace zelanor::picture
