// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QPointer>
#include <QWindow>

class QWidget;

namespace zelanor::ui {

// Tells when the keyboard focus enters the quiz window from the start page:
// the first time it enters at all, and whenever the start page was the last
// of the two windows to hold it. The focus going to another program or to an
// error box and coming back is no such activation.
class QuizWindowActivation final : public QObject {
    Q_OBJECT

public:
    QuizWindowActivation(const QWidget& quizWindow, const QWidget& startPage);

    // The application's focus window has changed.
    void FocusWindowChanged(QWindow* window);

signals:
    void activatedFromStartPage();

private:
    const QWidget& quizWindow_;
    const QWidget& startPage_;
    // The one of the two windows that last held the keyboard focus.
    QPointer<QWindow> lastActive_;
    bool activatedBefore_ = false;
};

} // namespace zelanor::ui
