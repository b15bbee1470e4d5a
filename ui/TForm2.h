// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The start page: one small window that is in turn the difficulty choice,
// the result page after a game and, maximised, the enlarged picture.

#include "picture/PictureLoader.h"

#include <QElapsedTimer>
#include <QWidget>

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace zelanor::ui {

class OpaqueLabel;
class PictureView;
class QuestionPictures;

class TForm2 final : public QWidget {
    Q_OBJECT

public:
    // The quiz window is shown and activated from here; the enlarged
    // picture loads through `pictures`.
    TForm2(QWidget& quizWindow, QuestionPictures& pictures);
    ~TForm2() override;

    // Shows the start page in the difficulty choice.
    void FormCreate();

    // The enlarged picture: the file is read again for the whole screen; if
    // that fails the copy from the quiz window is shown.
    void ShowDetail(const QString& path, const picture::Picture& picture);
    // What ShowDetail decodes a file for: the client area the window manager
    // gave the maximised window on this screen, until it is seen the screen's
    // available size.
    picture::DrawTarget DetailTarget() const;
    void ShowResult(const QString& score);
    void HideStartPage();

    bool BeginnerChosen() const;
    bool AdvancedChosen() const;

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

    QSize DetailSize() const;
    void NoteMaximisedSize();
    void SetOuterSize(QSize outer);
    void ApplyOuterSize();

    QWidget& quizWindow_;
    QuestionPictures& pictures_;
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
