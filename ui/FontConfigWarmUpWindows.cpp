// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/FontConfigWarmUp.h"

namespace zelanor::ui {

// Windows has no font configuration to read: Qt asks the system for one
// family at a time, and the windows' own families are installed there.
struct FontConfigWarmUp::Reading {};

FontConfigWarmUp::FontConfigWarmUp() = default;
FontConfigWarmUp::~FontConfigWarmUp() = default;

void FontConfigWarmUp::Wait(const QString&) {}

} // namespace zelanor::ui
