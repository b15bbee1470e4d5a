// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace zelanor::ui {

// Chooses the windowing platform Qt connects to, where the system has more
// than one. Call before the application object is made.
void ChooseDisplayPlatform();

} // namespace zelanor::ui
