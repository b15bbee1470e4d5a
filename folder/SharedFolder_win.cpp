// SPDX-License-Identifier: GPL-3.0-or-later

#include "folder/SharedFolder.h"

#include <QSettings>

namespace zelanor::photos {

// The 64-bit view, where both installers write for the 64-bit programs.
QString SharedTeacherFolder()
{
    const QSettings settings(QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Zelanor"), QSettings::Registry64Format);
    return settings.value(QStringLiteral("TeacherFolder")).toString().trimmed();
}

} // namespace zelanor::photos
