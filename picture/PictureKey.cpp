// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/PictureKey.h"

#include <QFileInfo>

namespace zelanor::picture {

// Builds and hashes the keys. The path is made absolute, so that a relative and an absolute name
// of a file can meet in one entry; symbolic links are not resolved. KeyOfFileAt adds the identity
// the file has at the moment of the call.
RequestKey RequestKey::For(const QString& path, const DrawTarget& target)
{
    return {QFileInfo(path).absoluteFilePath(), target};
}

std::optional<PictureKey> KeyOfFileAt(const QString& path, const RequestKey& request)
{
    const auto identity = IdentityAt(path);
    if (!identity)
        return std::nullopt;
    return PictureKey{request, *identity};
}

size_t qHash(const RequestKey& key, size_t seed)
{
    const DrawTarget& target = key.target;
    return qHashMulti(seed, key.absolutePath, target.viewSize.width(), target.viewSize.height(),
                      static_cast<int>(target.fit.scaling), target.fit.centred);
}

size_t qHash(const PictureKey& key, size_t seed)
{
    const FileIdentity& file = key.file;
    // Equal keys must hash alike, so only fields that equality compares may go in here.
    return qHashMulti(seed, key.request, file.device, file.inode, file.size, file.modifiedNanoseconds,
                      file.changedNanoseconds);
}

} // namespace zelanor::picture
