// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The quiz window: it owns the game for the whole run and shows what the game
// reports. What concerns the other window or the pictures it tells by its
// signals: a new question's places, a picture to enlarge, the end of a game
// (after which it hides itself). It knows neither the start page nor who
// decodes its pictures; the program's entry connects them.

#include "quiz/QuizGame.h"
#include "quiz/QuizView.h"
#include "quiz/RandomSource.h"

#include <QWidget>

#include <QString>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTimer;

namespace zelanor::ui {

class ChoiceBox;
class OpaqueLabel;
class PictureView;

// The times the windows wait for; tests shorten them.
struct Timings {
    std::chrono::milliseconds cover{5000};          // start cover on, action button off
    std::chrono::milliseconds typeAheadPause{500};  // a longer pause starts a new prefix
};

class TForm1 final : public QWidget, public QuizView {
    Q_OBJECT

public:
    // Builds the window hidden; FormCreate then prepares question 1.
    TForm1(RandomSource& random, Timings timings);

    // Fills the answer list, prepares question 1 of the first game and starts
    // the cover's timer; called once its signals are connected.
    void FormCreate();
    // The keyboard focus has come to this window from the start page.
    void FormActivate();
    // Follows the start page's difficulty choice, applied on activation.
    void SetChosenDifficulty(Difficulty difficulty) { chosenDifficulty_ = difficulty; }
    // "OK" on the start page: the window comes up and takes the focus.
    void ShowAndActivate();

    const QuizGame& Game() const { return game_; }
    PictureView& QuestionView(Slot slot) const;
    // The window's own pictures, with the resources they show.
    std::vector<std::pair<PictureView*, QString>> Artwork() const;

    void ShowQuestion(const QuestionPlaces& places) override;
    void SetQuestionNumber(const std::string& text) override;
    void ShowErrorPanel(const std::string& tally, const std::string& correctName) override;
    void HideErrorPanel() override;
    void SetAnswerState(AnswerState state) override;
    void SetAnswerControlsEnabled(bool enabled) override;
    void ClearTypedAnswer() override;
    void ClearChosenAnswer() override;
    void GameFinished(const std::string& score) override;

signals:
    // The views of a new question's places are visible; its pictures belong in them.
    void questionShown(const zelanor::QuestionPlaces& places);
    // The slot's picture is to be shown enlarged.
    void pictureClicked(zelanor::Slot slot);
    // Activated from the start page, which is to go.
    void activatedFromStartPage();
    // A game has ended with this score; the window hides itself right after.
    void gameFinished(const QString& score);
    void windowShown();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls(Timings timings);
    void ConnectHandlers();
    void DescribeControls();
    void DescribeActionButton();

    void Timer1Timer();
    void BitBtn1Click();
    void Image1Click();
    void Image2Click();
    void Image3Click();
    void FormClose();

    void EnlargeByKey(Slot slot);
    void ShowEnlarged(Slot slot);
    void ShowResultOfGame(const QString& score);

    RandomSource& random_;
    QuizGame game_;
    AnswerState answerState_ = AnswerState::Ok;
    Difficulty chosenDifficulty_ = Difficulty::Beginner;

    PictureView* Image5 = nullptr;
    PictureView* Image1 = nullptr;
    OpaqueLabel* Label1 = nullptr;
    OpaqueLabel* Label6 = nullptr;
    PictureView* Image3 = nullptr;
    PictureView* Image2 = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    OpaqueLabel* Label7 = nullptr;
    OpaqueLabel* Label3 = nullptr;
    QLineEdit* Edit1 = nullptr;
    ChoiceBox* ComboBox1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    PictureView* Image8 = nullptr;
    PictureView* Image7 = nullptr;
    OpaqueLabel* Label2 = nullptr;
    QTimer* Timer1 = nullptr;
};

} // namespace zelanor::ui
