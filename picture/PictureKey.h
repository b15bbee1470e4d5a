// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The keys decoded pictures are kept and looked for under. A request is what
// a picture is decoded for: the file, by its absolute path, and the drawing.
// A decoded picture is kept under its request and the identity of the file
// it was decoded from, so a file replaced meanwhile is another entry.

#include "picture/Picture.h"
#include "picture/PictureFile.h"

#include <QHashFunctions>
#include <QString>

#include <optional>

namespace zelanor::picture {

// A picture asked for by its path as the caller names it.
struct PictureRequest {
    QString path;
    DrawTarget target;
};

struct RequestKey {
    QString absolutePath;
    DrawTarget target;
    static RequestKey For(const QString& path, const DrawTarget& target);
    friend bool operator==(const RequestKey&, const RequestKey&) = default;
};

struct PictureKey {
    RequestKey request;
    FileIdentity file;
    friend bool operator==(const PictureKey&, const PictureKey&) = default;
};

// The key of the file at `path` now, without opening it; none when it is
// not a regular file. For choosing what to decode: a load goes by the file
// it opens.
std::optional<PictureKey> KeyOfFileAt(const QString& path, const RequestKey& request);

size_t qHash(const RequestKey& key, size_t seed = 0);
size_t qHash(const PictureKey& key, size_t seed = 0);

} // namespace zelanor::picture
