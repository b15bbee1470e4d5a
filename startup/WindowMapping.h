// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A window manager that starts together with the program can lose the
// program's request to show a window: a request that reaches it after it has
// taken over the screen's windows but before it has looked at the windows
// already there is dropped (openbox, xfwm4, mutter and kwin all do this), and
// the window stays unmapped for good while the program takes it for shown.
// Qt asks once. So, on X11, every top-level window shown is asked for again
// until a window manager has taken it or it is on the screen.

class QApplication;

namespace zelanor::startup {

// Call once the application object exists; does nothing off X11.
void KeepAskingUntilMapped(QApplication& application);

} // namespace zelanor::startup
