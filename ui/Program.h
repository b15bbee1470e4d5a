// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The program's two windows, created in their fixed order: the quiz window
// first, hidden, with question 1 prepared and its cover timer running; then
// the start page, which shows itself. Both live until the program ends.

#include "ui/QuestionPictures.h"
#include "ui/TForm1.h"
#include "ui/TForm2.h"

namespace zelanor::ui {

// The application-wide look and icon; call once the application object exists.
void SetUpApplication();

class Program {
public:
    Program(RandomSource& random, ErrorReporter& reporter, Timings timings = {});
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The pictures of the questions, for both windows; it outlives them.
    QuestionPictures Pictures;
    TForm1 Form1;
    TForm2 Form2;
};

} // namespace zelanor::ui
