// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Starting the quiz on a teacher's folder: the quiz's program lies beside
// the picture manager's and plays from the folder it is started in.

#include <QString>

namespace zelanor::manager {

// "<this program's folder>/zelanor", with this program's own suffix (".exe"
// on Windows).
QString QuizProgram();

// Starts the quiz, on its own, in `folder`. Returns the error text, empty
// when it started.
QString StartQuiz(const QString& folder);

} // namespace zelanor::manager
