// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/LoadThrough.h"

namespace zelanor::picture {

// Looks for a picture under its request and the open file's identity, and on a miss decodes it and
// stores the result.
LoadResult LoadThrough(PictureStore& store, const OpenedPicture& opened, const RequestKey& request)
{
    if (!opened.ok() || !opened.file.stream)
        return DecodeOpenedPicture(opened, request.target);
    const PictureKey key{request, opened.file.identity};
    if (auto stored = store.Find(key))
        return {std::move(*stored), {}};
    LoadResult result = DecodeOpenedPicture(opened, request.target);
    // Reading the identity again catches a file written during the decode, whose pixels may mix
    // two versions.
    if (result.ok() && IdentityOf(opened.file.stream.get()) == opened.file.identity)
        store.Insert(key, result.picture);
    return result;
}

} // namespace zelanor::picture
