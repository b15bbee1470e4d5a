// SPDX-License-Identifier: GPL-3.0-or-later

#include "folder/SharedFolder.h"

#include <QSettings>

namespace zelanor::photos {

// The system scope alone, so that no account's own settings stand in for the
// administrator's; Qt looks in $XDG_CONFIG_DIRS, /etc/xdg by default.
QString SharedTeacherFolder()
{
    const QSettings settings(QSettings::NativeFormat, QSettings::SystemScope, QStringLiteral("Zelanor"),
                             QStringLiteral("zelanor-fotografie"));
    return settings.value(QStringLiteral("TeacherFolder")).toString().trimmed();
}

} // namespace zelanor::photos
