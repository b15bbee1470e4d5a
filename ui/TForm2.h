// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The start page: one small window that is in turn the difficulty choice,
// the result page after a game and, maximised, the enlarged picture. What
// concerns the quiz window or the pictures it tells by its signals; the
// program's entry connects them. The enlarged picture is handed to its view.

#include "quiz/QuizGame.h"

#include <QElapsedTimer>
#include <QString>
#include <QWidget>

#include <utility>
#include <vector>

class QGroupBox;
class QPushButton;
class QRadioButton;
class QScreen;

namespace zelanor::ui {

class OpaqueLabel;
class PictureView;

class TForm2 final : public QWidget {
    Q_OBJECT

public:
    TForm2();

    // Shows the start page in the difficulty choice.
    void FormCreate();

    // The enlarged-picture role, maximised on `screen` (the quiz window's);
    // its picture is then handed to EnlargedView().
    void ShowDetail(const QScreen* screen);
    // What an enlarged picture is drawn into: the client area the window
    // manager gave the maximised window on this screen, until it is seen the
    // screen's available size.
    QSize DetailSize() const;
    PictureView& EnlargedView() const { return *Image1; }
    // The window's own pictures, with the resources they show.
    std::vector<std::pair<PictureView*, QString>> Artwork() const;
    void ShowResult(const QString& score);
    void HideStartPage();

signals:
    // "OK": the quiz window is to come up; this window hides right after.
    void playChosen();
    void difficultyChosen(zelanor::Difficulty difficulty);
    // The enlarged picture has been closed; the quiz window is to take the focus.
    void detailClosed();
    // The maximised window's client area has changed (see DetailSize).
    void enlargedSizeChanged();
    void firstPainted();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void CreateControls();
    void ConnectHandlers();
    void DescribeControls();
    enum class Role { Difficulty, Enlarged, Result };
    void DescribeRole(Role role);

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Image1Click();
    void CloseDetail();
    void FormClose();

    void NoteMaximisedSize();
    void SetOuterSize(QSize outer);
    void ApplyOuterSize();

    bool enlarged_ = false;
    bool painted_ = false;
    QElapsedTimer detailShown_;
    QSize outerSize_;  // set by the result page, kept by the difficulty choice
    QPoint normalClientPosition_;  // where the client area was before the enlarged picture
    QSize frame_{0, 0};  // the window manager's frame, as last seen
    bool frameMaximised_ = false;  // the frame reported is the maximised one
    QRect maximisedOn_;  // the available geometry of the screen the window was last maximised on
    QSize maximisedClient_;  // and the client area it had there

    PictureView* Image6 = nullptr;
    PictureView* Image1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QPushButton* Button1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    OpaqueLabel* Label1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
};

} // namespace zelanor::ui
