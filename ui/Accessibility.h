// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What screen readers learn about the windows beyond the controls' own names:
// the roles of the windows and panels, and the notifications that are read
// out when they appear.

#include <QAccessible>

class QWidget;

namespace zelanor::ui::accessibility {

// Tells Qt how screen readers are to see the program's own controls and the
// roles SetRole gives. Call once, before the first window is built.
void InstallInterfaces();

// Gives a widget a role its class does not have: a window, a dialog, or a
// notification that a screen reader reads out as soon as it appears.
// Set before the widget is first shown.
void SetRole(QWidget& widget, QAccessible::Role role);

// Has a screen reader read a notification again, as if it had just appeared:
// for one whose text changed while it stayed on screen.
void Announce(QWidget& notification);

} // namespace zelanor::ui::accessibility
