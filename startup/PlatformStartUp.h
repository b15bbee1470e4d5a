// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What a program with windows asks of the system it runs on as it starts.
// On Linux: the windowing platform, where there is more than one (X11 also
// on a Wayland desktop, through XWayland, since Wayland lets no program place
// its windows); the system's font configuration, read on another core while
// the application connects to the display and narrowed to the faces the
// windows and message boxes are drawn in (the first text a window measures
// would otherwise make Qt list every installed face, which on a desktop with
// a few thousand faces takes longer than the rest of the start-up); and the
// allocator's settings for the decodes. Windows has one windowing platform,
// lists its fonts one family at a time, and its heap needs no settings.

#include <QApplication>

#include <memory>

namespace zelanor::startup {

// Makes the program's application object; `setUp` gives it the program's look
// (its font, style and icon) as soon as it exists. Once this returns, windows
// may be built and pictures decoded. A platform the user chose with
// QT_QPA_PLATFORM wins.
std::unique_ptr<QApplication> StartApplication(int& argc, char** argv, void (*setUp)());

} // namespace zelanor::startup
