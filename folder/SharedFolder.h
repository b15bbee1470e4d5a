// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The teacher's folder an administrator chose for every account of the
// computer, as in a computer room where all pupils play from one folder: on
// Windows the installers remember it in HKLM\Software\Zelanor (TeacherFolder),
// on Linux the value TeacherFolder in the system's settings of the picture
// manager (/etc/xdg/Zelanor/zelanor-fotografie.conf).

#include <QString>

namespace zelanor::photos {

// The folder chosen, as written there; empty when none is.
QString SharedTeacherFolder();

} // namespace zelanor::photos
