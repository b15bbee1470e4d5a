// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace zelanor::ui {

// Tells the user about a picture that could not be loaded. The program shows
// an error box; tests record the texts instead.
class ErrorReporter {
public:
    virtual ~ErrorReporter() = default;
    virtual void Report(const QString& text) = 0;
};

// The error box: error icon, one OK button, captioned with the program's file
// name, and the program's windows blocked until it is closed.
class MessageBoxReporter final : public ErrorReporter {
public:
    void Report(const QString& text) override;
};

} // namespace zelanor::ui
