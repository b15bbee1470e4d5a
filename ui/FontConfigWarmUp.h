// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <thread>

namespace zelanor::ui {

// Reading the system's font configuration is the largest part of the first
// text a window measures. Made before the application object, this reads it on
// another thread while the application connects to the display; Wait() before
// the first window is built.
class FontConfigWarmUp {
public:
    FontConfigWarmUp();
    void Wait();

private:
    std::jthread reader_;
};

} // namespace zelanor::ui
