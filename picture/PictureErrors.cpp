// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/PictureErrors.h"

#include <QDir>

namespace zelanor::picture {

// Builds the messages and passes each through WithFullStop, which goes by the last character's
// code: a letter or digit sorts above the full stop and gets one, a closing bracket does not.
QString WithFullStop(QString text)
{
    if (!text.isEmpty() && text.back() > u'.')
        text.append(u'.');
    return text;
}

QString CannotOpenFileError(const QString& absolutePath, const QString& reason)
{
    // Both arguments go in at one pass, so a "%2" within the path stays as it is.
    return WithFullStop(QStringLiteral("Cannot open file \"%1\". %2").arg(QDir::toNativeSeparators(absolutePath), reason));
}

QString JpegError(int messageCode)
{
    return WithFullStop(QStringLiteral("JPEG error #%1").arg(messageCode));
}

QString UnknownExtensionError(const QString& extension)
{
    return WithFullStop(QStringLiteral("Unknown picture file extension (.%1)").arg(extension));
}

QString InvalidBitmapError()
{
    return WithFullStop(QStringLiteral("Bitmap image is not valid"));
}

} // namespace zelanor::picture
