// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <memory>

namespace zelanor::ui {

// The first text a window measures makes Qt read the system's font
// configuration and list every installed face, which on a desktop with a few
// thousand faces takes longer than the rest of the start-up. Made before the
// application object, this reads the configuration on another thread while
// the application connects to the display, and hands Qt one with the same
// rules that keeps only the families the windows and message boxes are drawn
// in: the ones the system's own configuration picks for them.
class FontConfigWarmUp {
public:
    FontConfigWarmUp();
    ~FontConfigWarmUp();
    FontConfigWarmUp(const FontConfigWarmUp&) = delete;
    FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

    // Call once the application object exists, before the first window is
    // built; `applicationFamily` is the application font's family, which the
    // message boxes are drawn in.
    void Wait(const QString& applicationFamily);

private:
    struct Reading;
    std::unique_ptr<Reading> reading_;
};

} // namespace zelanor::ui
