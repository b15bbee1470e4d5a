// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/DisplayPlatform.h"

#include <QByteArray>
#include <QtGlobal>

namespace zelanor::ui {

// Wayland lets no program place its windows, so the start page could not be
// centred there, and not every compositor lets the quiz window take the focus
// from the start page. Through XWayland, which Wayland desktops run, the
// windows behave as on X11. A platform chosen by the user wins.
void ChooseDisplayPlatform()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

} // namespace zelanor::ui
