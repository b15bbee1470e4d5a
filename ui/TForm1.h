// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The quiz window: it owns the game for the whole run and shows what the game
// reports. Clicking a picture opens it enlarged on the start page; the end of
// a game turns the start page into the result page and hides this window.

#include "picture/PictureCache.h"
#include "quiz/QuizGame.h"
#include "quiz/QuizView.h"
#include "quiz/RandomSource.h"

#include <QWidget>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTimer;
class QWindow;

namespace zelanor::ui {

class ChoiceBox;
class ErrorReporter;
class OpaqueLabel;
class PictureView;
class TForm2;

// The times the windows wait for; tests shorten them.
struct Timings {
    std::chrono::milliseconds cover{5000};          // start cover on, action button off
    std::chrono::milliseconds typeAheadPause{500};  // a longer pause starts a new prefix
};

class TForm1 final : public QWidget, public QuizView {
    Q_OBJECT

public:
    // Builds the window hidden and prepares question 1 of the first game.
    TForm1(RandomSource& random, ErrorReporter& reporter, Timings timings);

    // The start page, or none while the windows are being taken down.
    void SetStartPage(TForm2* startPage) { startPage_ = startPage; }
    const QuizGame& Game() const { return game_; }
    // The decoded pictures of both windows.
    picture::PictureCache& Pictures() { return pictures_; }

    // Decodes ahead, on a worker, what the user may ask for next: the
    // current pictures enlarged and the pictures of the species still to
    // come. Queued decodes and cached pictures of earlier questions are
    // dropped.
    void PrefetchPictures();
    // The enlarged picture is decoded for another size: the current pictures
    // are decoded ahead again for it.
    void EnlargedSizeChanged();

    // The start page has been painted: question 1's pictures, decoded on the
    // workers meanwhile, go into their views next, and their errors show.
    void StartPagePainted();
    bool StartUpPicturesPending() const { return startUpPending_; }

    void HidePictures() override;
    std::optional<std::string> ShowPicture(Slot slot, const std::string& path) override;
    void ClearPicture(Slot slot) override;
    void SetQuestionNumber(const std::string& text) override;
    void ShowErrorPanel(const std::string& tally, const std::string& correctName) override;
    void HideErrorPanel() override;
    void SetActionCaption(const std::string& caption) override;
    void SetAnswerControlsEnabled(bool enabled) override;
    void ClearTypedAnswer() override;
    void ClearChosenAnswer() override;
    void GameFinished(const std::string& score) override;
    void ReportPictureErrors(const std::vector<std::string>& errors) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls(Timings timings);
    void ConnectHandlers();
    void DescribeControls();
    void DescribeActionButton();

    void FormCreate();
    void FormActivate();
    void Timer1Timer();
    void BitBtn1Click();
    void Image1Click();
    void Image2Click();
    void Image3Click();
    void FormClose();

    void EnlargeByKey(const PictureView& view);
    void DecodeSoon(SpeciesIndex species, int most = int(SlotOrder.size()));
    void ShowEnlarged(const PictureView& view);
    void FocusWindowChanged(QWindow* window);
    void ShowResultOfGame(const QString& score);
    // Puts question 1's pictures in their views now, if that is still to be
    // done, and reports their errors once this operation has finished.
    void FinishStartUpPictures();
    QStringList JoinStartUpPictures();
    void ReportErrorsLater(const QStringList& errors);
    void ReportErrors(const QStringList& errors);
    PictureView* ViewOf(Slot slot) const;

    RandomSource& random_;
    ErrorReporter& reporter_;
    picture::PictureCache pictures_;
    QuizGame game_;
    // The question number and species the decodes ahead were chosen for.
    std::pair<int, SpeciesIndex> prefetchedFor_{-1, -1};
    TForm2* startPage_ = nullptr;
    // While the windows are built, question 1's pictures are not waited for:
    // their slots and files wait here until the start page is on screen.
    struct PendingPicture {
        Slot slot;
        QString path;
    };
    bool deferPictures_ = false;
    bool startUpPending_ = false;
    std::vector<PendingPicture> startUpPictures_;
    // The program window that last held the keyboard focus.
    QWindow* lastActiveWindow_ = nullptr;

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
