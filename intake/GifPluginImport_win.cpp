// SPDX-License-Identifier: GPL-3.0-or-later
// Registers Qt's GIF reader, which the Windows programs carry linked in
// (on Linux Qt loads it as it runs).

#include <QtPlugin>

Q_IMPORT_PLUGIN(QGifPlugin)
