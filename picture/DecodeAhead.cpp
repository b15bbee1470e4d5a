// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/DecodeAhead.h"

#include "picture/DecodeMemory.h"
#include "picture/LoadThrough.h"

namespace zelanor::picture {

// Decodes queued pictures one after another on a single idle-priority worker, which fills store_.
// The key is held in queued_ until its job starts and in running_ until the decode returns, and
// both sets are guarded by mutex_.
DecodeAhead::DecodeAhead(PictureStore& store) : store_(store), worker_(1, WorkerPool::Priority::Idle) {}

void DecodeAhead::Queue(const QString& path, const PictureKey& key)
{
    if (!Claim(key))
        return;
    worker_.Start([this, path, key] {
        if (!Start(key))
            return;
        const DecodeMemory::WorkerThread worker(DecodeMemory::Thread::DecodingAhead);
        LoadThrough(store_, OpenPictureFile(path), key.request);
        // The key is released whether or not the decode succeeded, so a failed picture can be
        // queued again.
        Finish(key);
    });
}

void DecodeAhead::CancelPending()
{
    worker_.Clear();
    std::lock_guard lock(mutex_);
    queued_.clear();
}

void DecodeAhead::Wait()
{
    worker_.WaitForDone();
}

bool DecodeAhead::Claim(const PictureKey& key)
{
    std::lock_guard lock(mutex_);
    // Checking and inserting under one lock keeps two callers from both queueing the same key.
    if (queued_.contains(key) || running_.contains(key) || store_.Contains(key))
        return false;
    queued_.insert(key);
    return true;
}

bool DecodeAhead::Start(const PictureKey& key)
{
    std::lock_guard lock(mutex_);
    if (!queued_.remove(key) || store_.Contains(key))
        return false;
    running_.insert(key);
    return true;
}

void DecodeAhead::Finish(const PictureKey& key)
{
    std::lock_guard lock(mutex_);
    running_.remove(key);
}

} // namespace zelanor::picture
