// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Two bands of one photograph, encoded at once as JPEG files of their own,
// joined into the file of the whole. Both are baseline files that libjpeg
// wrote with the same settings and width and a restart marker after every
// row of blocks, and the upper band's height is a whole number of rows of
// blocks: the lower band's entropy-coded data then follows the upper's
// after the restart marker that comes next, its own markers numbered on,
// and is the same data the whole picture's encode writes there.

#include <QByteArray>

namespace zelanor::photos {

// `upper` with `lower` below it, of `upperBlockRows` and `height` rows in
// all; empty when either is not a file of that kind.
QByteArray JoinedAtRestart(QByteArray upper, int upperBlockRows, const QByteArray& lower, int height);

} // namespace zelanor::photos
