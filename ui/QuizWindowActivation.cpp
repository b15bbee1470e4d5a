// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/QuizWindowActivation.h"

#include <QWidget>

namespace zelanor::ui {

QuizWindowActivation::QuizWindowActivation(const QWidget& quizWindow, const QWidget& startPage)
    : quizWindow_(quizWindow)
    , startPage_(startPage)
{
}

void QuizWindowActivation::FocusWindowChanged(QWindow* window)
{
    if (!window)
        return;
    const QWindow* quizWindow = quizWindow_.windowHandle();
    const QWindow* startWindow = startPage_.windowHandle();
    if (window != quizWindow && window != startWindow)
        return;
    // The first activation always comes from the start page, whether or not
    // the start page ever held the focus.
    const bool fromStartPage = !activatedBefore_ || lastActive_ == startWindow;
    activatedBefore_ = true;
    lastActive_ = window;
    if (window == quizWindow && fromStartPage)
        emit activatedFromStartPage();
}

} // namespace zelanor::ui
