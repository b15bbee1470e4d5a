// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The texts a failed picture load shows to the user.

#include <QString>

namespace zelanor::picture {

// Appends a full stop when the text's last character sorts above one, so a
// message ending in a word or a number reads as a sentence but one ending in
// a bracket is left alone.
QString WithFullStop(QString text);

// The path as the system writes it: with backslashes on Windows.
QString CannotOpenFileError(const QString& absolutePath, const QString& reason);
QString JpegError(int messageCode);
QString UnknownExtensionError(const QString& extension);
QString InvalidBitmapError();

} // namespace zelanor::picture
