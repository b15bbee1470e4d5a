// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A load that goes through the store of decoded pictures: the picture kept
// for the opened file is served when that file is the one it was decoded
// from, and otherwise the file is decoded and the picture kept, provided the
// file stayed the same throughout the decode. Errors are never kept.

#include "picture/PictureLoader.h"
#include "picture/PictureStore.h"

namespace zelanor::picture {

LoadResult LoadThrough(PictureStore& store, const OpenedPicture& opened, const RequestKey& request);

} // namespace zelanor::picture
