// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/PictureCache.h"

#include "picture/LoadThrough.h"

#include <QSet>

#include <utility>

namespace zelanor::picture {

// Answers loads from decodes made in advance and otherwise decodes on the calling thread. Load
// opens the file first and goes by that file's identity: it tries a DecodeSoon result, then the
// store, then a decode of its own. The prefetches go by the identity found at the path and fill
// the same store. store_ is declared first, so it is built before ahead_ and soon_, which are
// handed it, and is destroyed after them.
PictureCache::PictureCache(qint64 budgetBytes) : store_(budgetBytes), ahead_(store_), soon_(store_) {}

PictureCache::~PictureCache()
{
    // Else the decodes ahead not started yet would go on while the tasks of
    // DecodeSoon end.
    ahead_.CancelPending();
}

LoadResult PictureCache::Load(const QString& path, const DrawTarget& target)
{
    const OpenedPicture opened = OpenPictureFile(path);
    // A Qt resource has no stream and so no identity to be kept under; it is decoded on each load.
    if (!opened.ok() || !opened.file.stream)
        return DecodeOpenedPicture(opened, target);
    const RequestKey request = RequestKey::For(path, target);
    if (auto decoded = soon_.Take(request, opened.file.identity))
        return std::move(*decoded);
    return LoadThrough(store_, opened, request);
}

void PictureCache::Prefetch(const QString& path, const DrawTarget& target)
{
    if (const auto key = KeyOfFileAt(path, RequestKey::For(path, target)))
        ahead_.Queue(path, *key);
}

void PictureCache::DecodeSoon(const std::vector<Request>& wanted)
{
    soon_.Start(wanted);
}

void PictureCache::CancelPending()
{
    ahead_.CancelPending();
}

void PictureCache::Clear()
{
    ahead_.CancelPending();
    soon_.Clear();
    store_.Clear();
}

void PictureCache::PrefetchOnly(const std::vector<Request>& wanted)
{
    ahead_.CancelPending();
    // Each file is looked at once, for what to keep and what to queue.
    std::vector<std::pair<QString, PictureKey>> keyed;
    QSet<PictureKey> keep;
    for (const Request& request : wanted) {
        if (const auto key = KeyOfFileAt(request.path, RequestKey::For(request.path, request.target))) {
            // The vector keeps the order of the wanted pictures, which the set loses.
            keyed.emplace_back(request.path, *key);
            keep.insert(*key);
        }
    }
    // Dropping the unwanted pictures first frees room in the budget for the decodes queued next.
    store_.KeepOnly(keep);
    for (const auto& [path, key] : keyed)
        ahead_.Queue(path, key);
}

bool PictureCache::Contains(const QString& path, const DrawTarget& target) const
{
    const auto key = KeyOfFileAt(path, RequestKey::For(path, target));
    // A file replaced since its decode has another key now and counts as absent.
    return key && store_.Contains(*key);
}

qint64 PictureCache::CachedBytes() const
{
    return store_.Bytes();
}

void PictureCache::WaitForPrefetches()
{
    ahead_.Wait();
    soon_.Wait();
}

} // namespace zelanor::picture
