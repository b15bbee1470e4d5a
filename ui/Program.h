// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The program's two windows and the owner of their pictures, created in
// their fixed order and connected here, the one place that knows them all:
// the quiz window first, hidden, with question 1 prepared and its cover timer
// running; then the start page, which shows itself. All live until the
// program ends. Neither window knows the other or the pictures' owner; each
// tells by its signals what the others are to do.

#include "ui/QuestionPictures.h"
#include "ui/QuizWindowActivation.h"
#include "ui/TForm1.h"
#include "ui/TForm2.h"

namespace zelanor::ui {

class ErrorReporter;

// The application-wide look and icon; call once the application object exists.
void SetUpApplication();

class Program {
public:
    Program(RandomSource& random, ErrorReporter& reporter, Timings timings = {});
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The pictures of both windows; it outlives them.
    QuestionPictures Pictures;
    TForm1 Form1;
    TForm2 Form2;

private:
    void HandPicturesOver();
    void Connect();

    // Taken down first, before the windows it watches.
    QuizWindowActivation activation_;
};

} // namespace zelanor::ui
