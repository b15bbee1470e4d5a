// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/DisplayPlatform.h"

namespace zelanor::ui {

// Windows has one windowing platform.
void ChooseDisplayPlatform() {}

} // namespace zelanor::ui
