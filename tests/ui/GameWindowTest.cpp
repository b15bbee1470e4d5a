// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/WindowFixture.h"

#include "tools/fixtures/DoubleClick.h"
#include "picture/PictureLoader.h"
#include "ui/PictureView.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

using namespace zelanor;
using ui::PictureView;

namespace {

// A label is as large as its text, whether the text came while its window or
// panel was on screen or before.
void ExpectWholeText(QLabel* label)
{
    SCOPED_TRACE(label->objectName().toStdString());
    // In a helper that returns void, a failed ASSERT leaves only the helper. The calling test goes
    // on with its next line.
    ASSERT_TRUE(label->isVisible());
    EXPECT_EQ(label->size(), label->sizeHint());
    // Measured from the font as well, so a size hint that is itself too narrow for the text also
    // fails. The advance counts trailing blanks, as in " Chyb: 1/9 ".
    EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
}

// One difficulty to play through. `scorePrefix` is UTF-8 and begins the score line: "Začátečník"
// gives "Začátečník: Skore: 2 / 18".
struct GameCase {
    const char* name;
    bool advanced;
    const char* scorePrefix;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// GameCase. Without it a failing case is printed as raw bytes.
void PrintTo(const GameCase& c, std::ostream* out)
{
    *out << c.name;
}

// The first base supplies `windows`, the second GetParam(). GoogleTest builds a new object for
// each parameter, so no game carries over from one case to the next.
class WholeGame : public OnTheStartPage, public ::testing::WithParamInterface<GameCase> {};

// A whole game by keyboard alone, wrong on questions 9 and 18, then "Znovu"
// and "OK" back to question 1 of a fresh game.
TEST_P(WholeGame, ScoresWrongAnswersAndStartsAgain)
{
    const GameCase& c = GetParam();
    windows.StartPlaying(c.advanced);
    // These pointers serve for the whole test, including the second game: the controls are hidden,
    // shown and given new texts, not built again.
    auto* button = windows.In1<QPushButton>("BitBtn1");
    auto* panel = windows.In1<QGroupBox>("GroupBox3");
    auto* tally = windows.In1<QLabel>("Label7");
    auto* correct = windows.In1<QLabel>("Label3");
    // Until the cover has gone the action button is disabled, and the first answer would be lost.
    ASSERT_TRUE(windows.WaitForTheCoverToGo());
    EXPECT_EQ(windows.In1<QLineEdit>("Edit1")->isVisible(), c.advanced);
    EXPECT_EQ(windows.In1<QComboBox>("ComboBox1")->isVisible(), !c.advanced);
    ExpectWholeText(windows.In1<QLabel>("Label1"));
    ExpectWholeText(windows.In1<QLabel>("Label6"));

    for (int q = 1; q <= 18; ++q) {
        // An ASSERT, because once the question number is out of step the checks that follow would
        // compare the wrong question.
        ASSERT_EQ(windows.In1<QLabel>("Label6")->text(), QStringLiteral("%1. ").arg(q));
        const QString name = windows.CurrentName();
        // Question 9 tries a mistake in mid-game, question 18 one at the very end, where the
        // button has to lead to the result instead of another question.
        const bool wrong = q == 9 || q == 18;
        // A wrong pick is another name from the list; a wrong typed name has
        // a small initial.
        const QString other = name == QStringLiteral("Tolice") ? QStringLiteral("Jetel luční") : QStringLiteral("Tolice");
        windows.AnswerByKeyboard(wrong ? (c.advanced ? name.toLower() : other) : name);
        if (!wrong)
            continue;
        // Reached after a wrong answer only. A right one goes straight to the next question, which
        // the number check at the top of the loop confirms. A wrong one holds the question with
        // the panel open until Enter is pressed.
        EXPECT_TRUE(panel->isVisible());
        EXPECT_EQ(correct->text(), name);
        ExpectWholeText(correct);
        ExpectWholeText(tally);
        // Question 18 is left out here: its panel stays open, and its tally and button are checked
        // after the loop.
        if (q == 9) {
            EXPECT_EQ(tally->text(), QStringLiteral(" Chyb: 1/9 "));
            EXPECT_EQ(button->text(), QStringLiteral("NEXT"));
            EXPECT_EQ(button->accessibleDescription(), QStringLiteral("Další otázka"));
            windows.PressEnterOnQuizWindow();
            EXPECT_FALSE(panel->isVisible());
            EXPECT_EQ(button->text(), QStringLiteral("OK"));
        }
    }
    EXPECT_EQ(tally->text(), QStringLiteral(" Chyb: 2/18 "));
    EXPECT_EQ(button->text(), QStringLiteral("Start page"));
    EXPECT_EQ(button->accessibleDescription(), QStringLiteral("Výsledek hry"));
    windows.PressEnterOnQuizWindow();

    ui::TForm2& startPage = windows.Form2();
    // The windows change places through the event loop, so both halves of the switch are polled
    // together: the start page shown and the quiz window hidden.
    ASSERT_TRUE(WaitFor([&] { return startPage.isVisible() && !windows.Form1().isVisible(); }));
    // The score counts mistakes, not right answers: questions 9 and 18 give 2 / 18, and a
    // faultless game gives 0 / 18.
    EXPECT_EQ(windows.In2<QLabel>("Label1")->text(), QString::fromUtf8(c.scorePrefix) + QStringLiteral(": Skore: 2 / 18"));
    ExpectWholeText(windows.In2<QLabel>("Label1"));
    EXPECT_TRUE(windows.In2<QGroupBox>("GroupBox2")->isVisible());
    EXPECT_FALSE(windows.In2<QGroupBox>("GroupBox1")->isVisible());
    EXPECT_EQ(startPage.windowTitle(), QStringLiteral("Start page"));
    // frameGeometry() includes the window manager's frame, unlike size(). The same figure is
    // expected again after "Znovu", so swapping the two panels must not resize the window.
    EXPECT_EQ(startPage.frameGeometry().size(), QSize(392, 183));

    ASSERT_TRUE(QTest::qWaitForWindowActive(&startPage));
    QTest::keyClick(&startPage, Qt::Key_Return);  // "Znovu"
    EXPECT_TRUE(windows.In2<QGroupBox>("GroupBox1")->isVisible());
    EXPECT_FALSE(windows.In2<QGroupBox>("GroupBox2")->isVisible());
    // "Znovu" keeps the difficulty just played as the one selected.
    EXPECT_EQ(windows.In2<QRadioButton>("RadioButton2")->isChecked(), c.advanced);
    EXPECT_EQ(startPage.frameGeometry().size(), QSize(392, 183));
    // The score label keeps its text although its panel is now hidden.
    EXPECT_EQ(windows.In2<QLabel>("Label1")->text(), QString::fromUtf8(c.scorePrefix) + QStringLiteral(": Skore: 2 / 18"));

    QTest::keyClick(&startPage, Qt::Key_Return);  // "OK"
    ASSERT_TRUE(WaitFor([&] { return windows.Form1().isVisible() && !startPage.isVisible(); }));
    // The new game starts from the same place as the first: question 1, which shows species 0,
    // with the button and the panel back in their opening state.
    EXPECT_EQ(windows.Form1().Game().QuestionNo(), 1);
    EXPECT_EQ(windows.Form1().Game().CurrentIndex(), 0);
    EXPECT_EQ(windows.In1<QLabel>("Label6")->text(), QStringLiteral("1. "));
    EXPECT_EQ(button->text(), QStringLiteral("OK"));
    EXPECT_TRUE(button->accessibleDescription().startsWith(QStringLiteral("Odpovědět")));
    EXPECT_FALSE(panel->isVisible());
}

// The last argument names the cases, giving
// Difficulties/WholeGame.ScoresWrongAnswersAndStartsAgain/Beginner. GoogleTest requires such names
// to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Difficulties, WholeGame,
                         ::testing::Values(GameCase{"Beginner", false, "Začátečník"},
                                           GameCase{"Advanced", true, "Pokročilý"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StartCover, ActionButtonRefusesClicksAndEnterUntilTheTick)
{
    PictureTree tree;
    // A minute is far longer than the checks below take, so the cover cannot go by itself in
    // between.
    WindowFixture windows(nullptr, std::chrono::minutes(1));
    windows.StartPlaying(false);
    auto* button = windows.In1<QPushButton>("BitBtn1");
    auto* cover = windows.In1<QGroupBox>("GroupBox1");
    EXPECT_TRUE(cover->isVisible());
    EXPECT_FALSE(button->isEnabled());

    QTest::mouseClick(button, Qt::LeftButton);
    // Enter is sent to the window, not the button, so it could get past the button's disabled
    // state. That is why both ways are tried.
    windows.PressEnterOnQuizWindow();
    // Nothing is chosen yet, so a click or an Enter that got through would count as a wrong
    // answer: this panel would open and the caption would turn to "NEXT".
    EXPECT_FALSE(windows.In1<QGroupBox>("GroupBox3")->isVisible());
    EXPECT_EQ(button->text(), QStringLiteral("OK"));

    // Setting the interval of a running QTimer starts it afresh with the new value, so the tick
    // comes about 1 ms from now instead of after the minute.
    windows.Form1().findChild<QTimer*>(QStringLiteral("Timer1"))->setInterval(1);
    ASSERT_TRUE(WaitFor([&] { return button->isEnabled(); }));
    EXPECT_FALSE(cover->isVisible());
    windows.PressEnterOnQuizWindow();  // nothing chosen: a wrong answer
    EXPECT_TRUE(windows.In1<QGroupBox>("GroupBox3")->isVisible());
    EXPECT_EQ(button->text(), QStringLiteral("NEXT"));
}

// How the enlarged picture is left: by a click on it, by Escape, or by activating the quiz window
// behind it. The first two also bring back the start page's own controls; the third does not.
enum class Leave { Click, Escape, QuizWindow };

struct EnlargeCase {
    const char* name;
    QPoint click;  // in the quiz window
    const char* expectedView;
    const char* expectedFile;
    Leave leave;
};

void PrintTo(const EnlargeCase& c, std::ostream* out)
{
    *out << c.name;
}

class EnlargedPicture : public AtQuestionOne, public ::testing::WithParamInterface<EnlargeCase> {};

TEST_P(EnlargedPicture, OpensMaximisedWholeAndClosesWithoutChangingTheGame)
{
    const EnlargeCase& c = GetParam();
    // Only species 2, 5 and 8 have a lower-left picture.
    const bool lowerLeft = std::string_view(c.expectedView) == "Image2";
    // Right answers lead on from question to question until a species with a lower-left picture
    // comes up. The other cases stay at question 1.
    while (lowerLeft && !HasPicture(Slot::LowerLeft, windows.Form1().Game().CurrentIndex()))
        windows.AnswerByKeyboard(windows.CurrentName());
    windows.PressEnterOnQuizWindow();  // a wrong answer, so the correct name is on show
    const int question = windows.Form1().Game().QuestionNo();

    // childAt() gives the topmost visible child, so this also tests the stacking order. Image1
    // spans x 320 to 712 and Image3 x 616 to 956, so the point (650, 300) lies in both and has to
    // hit Image3.
    QWidget* hit = windows.Form1().childAt(c.click);
    ASSERT_NE(hit, nullptr);
    ASSERT_EQ(hit->objectName(), QLatin1String(c.expectedView));
    // The event needs the view's own coordinates: (650, 300) in the window is (34, 203) in Image3,
    // which stands at (616, 97).
    QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(&windows.Form1(), c.click));

    ui::TForm2& detail = windows.Form2();
    auto* enlarged = windows.In2<PictureView>("Image1");
    // Being maximised is not enough: the view is resized to the window as well, and the geometry
    // checks below need that to have happened.
    ASSERT_TRUE(WaitFor([&] { return detail.isVisible() && detail.isMaximized() && enlarged->size() == detail.size(); }));
    EXPECT_EQ(detail.windowTitle(), QStringLiteral("Detajl"));
    EXPECT_EQ(enlarged->geometry(), detail.rect());
    // The lower-left case gives only the folder "obr/3/", since the test does not fix which
    // species with such a picture comes first. The other cases give the whole file name.
    EXPECT_TRUE(enlarged->Path().contains(QLatin1String(c.expectedFile))) << enlarged->Path().toStdString();
    const QRect drawn = enlarged->DrawnRect();
    const QSize natural = enlarged->CurrentPicture().naturalSize;
    EXPECT_TRUE(enlarged->rect().contains(drawn));
    // The picture may be scaled down to fit but not magnified beyond its natural width.
    EXPECT_LE(drawn.width(), natural.width());
    EXPECT_EQ(drawn.center(), enlarged->rect().center());
    // A picture that fits the client area in both directions has to be drawn at exactly its
    // natural size. For a larger one only the bounds above apply.
    if (natural.width() <= detail.width() && natural.height() <= detail.height()) {
        EXPECT_EQ(drawn.size(), natural);
    }
    // The same window serves as start page and as enlarged view, so the start page's own controls
    // have to be out of the way.
    EXPECT_FALSE(windows.In2<QGroupBox>("GroupBox1")->isVisible());
    EXPECT_FALSE(windows.In2<PictureView>("Image6")->isVisible());

    switch (c.leave) {
    case Leave::Click:
        // A click too soon after the opening one counts as the second half of a double-click and
        // leaves the picture open.
        WaitPastADoubleClick();
        QTest::mouseClick(enlarged, Qt::LeftButton, {}, {5, 5});
        break;
    case Leave::Escape:
        QTest::keyClick(&detail, Qt::Key_Escape);
        break;
    case Leave::QuizWindow:
        // Nothing is sent to the enlarged picture here; it has to go by itself when the quiz
        // window becomes active.
        windows.Form1().activateWindow();
        break;
    }
    ASSERT_TRUE(QTest::qWaitForWindowActive(&windows.Form1()));
    ASSERT_TRUE(WaitFor([&] { return !detail.isVisible(); }));
    // The window is hidden by now, so isVisible() would be false in all three cases. isVisibleTo()
    // tells whether Image6 would show if the window did.
    EXPECT_EQ(windows.In2<PictureView>("Image6")->isVisibleTo(&detail), c.leave != Leave::QuizWindow);
    // The game stands where it was: the same question, its wrong answer still on show and "NEXT"
    // still to be pressed.
    EXPECT_EQ(windows.Form1().Game().QuestionNo(), question);
    EXPECT_EQ(windows.In1<QPushButton>("BitBtn1")->text(), QStringLiteral("NEXT"));
    EXPECT_TRUE(windows.In1<QGroupBox>("GroupBox3")->isVisible());
    EXPECT_TRUE(windows.In1<QComboBox>("ComboBox1")->isVisible());
}

// The points are in quiz window coordinates. (400, 300) lies in the centre view but left of Image3
// and right of Image2; (100, 400) lies in Image2, which spans x 8 to 322 and y 252 to 574.
INSTANTIATE_TEST_SUITE_P(
    Views, EnlargedPicture,
    ::testing::Values(EnlargeCase{"CentreSmall", {400, 300}, "Image1", "obr/0/0.jpg", Leave::Click},
                      EnlargeCase{"RightLarge", {800, 300}, "Image3", "obr/2/0.jpg", Leave::QuizWindow},
                      EnlargeCase{"OverlapGoesToRight", {650, 300}, "Image3", "obr/2/0.jpg", Leave::Click},
                      EnlargeCase{"LowerLeft", {100, 400}, "Image2", "obr/3/", Leave::QuizWindow},
                      EnlargeCase{"CentreByEscape", {400, 300}, "Image1", "obr/0/0.jpg", Leave::Escape}),
    [](const auto& info) { return std::string(info.param.name); });

using EnlargedPictureStaysOpen = OnTheStartPage;

// A double-click on a quiz picture: its first click opens the picture
// enlarged, its second lands on the enlarged picture and leaves it open, and
// so does Enter, also when "OK" was clicked with the mouse.
TEST_F(EnlargedPictureStaysOpen, OnTheSecondClickOfADoubleClickAndOnEnter)
{
    // A mouse click can leave the keyboard focus on this button, which is hidden once the window
    // shows an enlarged picture. The Enter sent further down must not press it.
    QTest::mouseClick(windows.In2<QPushButton>("Button1"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&windows.Form1()));
    // The start cover takes clicks until it goes.
    ASSERT_TRUE(windows.WaitForTheCoverToGo());
    const int question = windows.Form1().Game().QuestionNo();
    QWidget* picture = windows.Form1().childAt(400, 300);
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->objectName(), QStringLiteral("Image1"));

    QTest::mouseClick(picture, Qt::LeftButton, {}, picture->rect().center());
    ui::TForm2& detail = windows.Form2();
    ASSERT_TRUE(WaitFor([&] { return detail.isVisible() && detail.isMaximized(); }));
    // There is deliberately no WaitPastADoubleClick() before this click. With that wait the same
    // click would close the picture, as in the Leave::Click case.
    QTest::mouseClick(windows.In2<PictureView>("Image1"), Qt::LeftButton, {}, {5, 5});
    // A hide that was merely queued takes effect here; without this the visibility check could
    // pass too early.
    QApplication::processEvents();
    EXPECT_TRUE(detail.isVisible());

    ASSERT_TRUE(QTest::qWaitForWindowActive(&detail));
    // The control the window gives the keyboard to, once it holds the focus.
    QTest::keyClick(detail.focusWidget() ? detail.focusWidget() : &detail, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(detail.isVisible());
    EXPECT_EQ(detail.windowTitle(), QStringLiteral("Detajl"));
    EXPECT_EQ(windows.Form1().Game().QuestionNo(), question);
}

using StartPage = OnTheStartPage;

TEST_F(StartPage, EmptyPictureViewIgnoresClicksBeforeAnyEnlargement)
{
    // This is the view that closes an enlarged picture when clicked. With no picture in it yet,
    // the click must not take the start page away or bring up the quiz window.
    QTest::mouseClick(windows.In2<PictureView>("Image1"), Qt::LeftButton, {}, {5, 5});
    QApplication::processEvents();
    EXPECT_TRUE(windows.Form2().isVisible());
    EXPECT_FALSE(windows.Form1().isVisible());
}

// One way to end the program. The action takes the fixture as an argument because the cases are
// made before any fixture exists.
struct EndCase {
    const char* name;
    std::function<void(WindowFixture&)> act;
};

void PrintTo(const EndCase& c, std::ostream* out)
{
    *out << c.name;
}

class EndOfProgram : public OnTheStartPage, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndOfProgram, EndsTheEventLoop)
{
    // Queued so that it runs inside exec(). Called directly, it would ask the program to quit
    // before the loop had started, and that request would be lost.
    QTimer::singleShot(0, [&] { GetParam().act(windows); });
    // Turns a loop that does not end into a failure: after 5 seconds it exits with 1, where 0 is
    // expected.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    watchdog.start(5000);
    EXPECT_EQ(QApplication::exec(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, EndOfProgram,
    ::testing::Values(
        EndCase{"Konec", [](WindowFixture& w) { w.Form2().ShowResult(QStringLiteral("Začátečník: Skore: 0 / 18"));
                                                // "Konec" lies in the result panel, so a result has
                                                // to be shown before the button can be clicked.
                                                QTest::mouseClick(w.In2<QPushButton>("Button2"), Qt::LeftButton); }},
        EndCase{"StartPageCloseBox", [](WindowFixture& w) { w.Form2().close(); }},
        EndCase{"EnlargedPictureCloseBox", [](WindowFixture& w) { w.Form2().ShowDetail(nullptr); w.Form2().close(); }},
        EndCase{"QuizWindowCloseBox", [](WindowFixture& w) { w.StartPlaying(false); w.Form1().close(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MissingPicture, ReportsItShowsNothingThereAndTheGameGoesOn)
{
    // The files named here are left out of the tree. This one is the right-hand picture of species
    // 0, which question 1 shows.
    PictureTree tree({"obr/2/0.jpg"});
    WindowFixture windows;
    // Question 1 is prepared before play starts, so the error arrives while the start page is
    // still up.
    ASSERT_TRUE(WaitFor([&] { return windows.recorder.texts.size() == 1; }));
    // The message names the file by its absolute path with the platform's separators. Only its
    // beginning is compared, up to the blank after the full stop.
    EXPECT_TRUE(windows.recorder.texts[0].startsWith(
        QStringLiteral("Cannot open file \"%1\". ").arg(QDir::toNativeSeparators(tree.AbsolutePath(QStringLiteral("obr/2/0.jpg"))))))
        << windows.recorder.texts[0].toStdString();
    auto* right = windows.In1<PictureView>("Image3");
    // The quiz window is not on screen yet, so isVisible() would be false whatever the view's own
    // state.
    EXPECT_TRUE(right->isVisibleTo(&windows.Form1()));
    EXPECT_TRUE(right->CurrentPicture().isNull());
    EXPECT_FALSE(windows.In1<PictureView>("Image1")->CurrentPicture().isNull());

    windows.StartPlaying(false);
    ASSERT_TRUE(windows.WaitForTheCoverToGo());
    // Eighteen right answers: the last one leads straight to the start page, with no panel to
    // close first.
    for (int q = 1; q <= 18; ++q)
        windows.AnswerByKeyboard(windows.CurrentName());
    ASSERT_TRUE(WaitFor([&] { return windows.Form2().isVisible(); }));
    EXPECT_EQ(windows.In2<QLabel>("Label1")->text(), QStringLiteral("Začátečník: Skore: 0 / 18"));
    // The next game waits at species 0 again, whose right-hand file is missing.
    ASSERT_TRUE(WaitFor([&] { return windows.recorder.texts.size() == 2; }));
}

// With every centre picture missing, each question still comes up whole: its
// number, its other pictures, the centre view shown but empty, and the error
// box after the answer has been handled.
TEST(MissingPicture, EveryQuestionWithAMissingPictureStillComesUpWhole)
{
    std::set<std::string> centres;
    for (SpeciesIndex s = 0; s < SpeciesCount; ++s)
        centres.insert(PicturePath(Slot::Centre, s));
    PictureTree tree(centres);
    WindowFixture windows;
    windows.StartPlaying(false);
    ASSERT_TRUE(windows.WaitForTheCoverToGo());
    auto* centre = windows.In1<PictureView>("Image1");
    auto* right = windows.In1<PictureView>("Image3");
    // This message has to be in before the loop starts, because the loop compares exact message
    // counts.
    ASSERT_TRUE(WaitFor([&] { return windows.recorder.texts.size() == 1; }));  // question 1's
    for (int q = 1; q <= 18; ++q) {
        SCOPED_TRACE(q);
        const SpeciesIndex species = windows.Form1().Game().CurrentIndex();
        EXPECT_EQ(windows.In1<QLabel>("Label6")->text(), QStringLiteral("%1. ").arg(q));
        // Whether the view shows depends on the species having such a picture, not on its file
        // being there.
        EXPECT_EQ(centre->isVisibleTo(&windows.Form1()), HasPicture(Slot::Centre, species));
        EXPECT_TRUE(centre->CurrentPicture().isNull());
        EXPECT_EQ(right->isVisibleTo(&windows.Form1()), HasPicture(Slot::Right, species));
        // Reads as "if the species has a right-hand picture, it has been loaded"; for a species
        // without one there is nothing to check.
        EXPECT_TRUE(!HasPicture(Slot::Right, species) || !right->CurrentPicture().isNull());
        if (HasPicture(Slot::Centre, species)) {
            // The expected text comes from loading the same missing file for the same target, so
            // the test does not depend on the wording of the error.
            EXPECT_EQ(windows.recorder.texts.back(),
                      picture::LoadPictureFile(QString::fromStdString(PicturePath(Slot::Centre, species)),
                                               centre->TargetFor()).error);
        }
        const qsizetype before = windows.recorder.texts.size();
        windows.AnswerByKeyboard(windows.CurrentName());
        // The error box comes once the answer has been handled, not during it.
        EXPECT_EQ(windows.recorder.texts.size(), before);
        // CurrentIndex() already belongs to the next question here. Waiting for its message keeps
        // the next round's texts.back() from reading an older one. A species without a centre
        // picture gives no message, so waiting for one would time out.
        if (q < 18 && HasPicture(Slot::Centre, windows.Form1().Game().CurrentIndex())) {
            ASSERT_TRUE(WaitFor([&] { return windows.recorder.texts.size() == before + 1; }));
        }
    }
    ASSERT_TRUE(WaitFor([&] { return windows.Form2().isVisible(); }));
    EXPECT_EQ(windows.In2<QLabel>("Label1")->text(), QStringLiteral("Začátečník: Skore: 0 / 18"));
}

TEST(MissingPicture, ErrorBoxBlocksTheProgramUntilClosed)
{
    PictureTree tree({"obr/0/0.jpg"});
    // Copies of what the box showed, since the box itself is gone by the time the expectations
    // run.
    struct Seen {
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        Qt::WindowModality modality = Qt::NonModal;
        int buttons = 0;
    } seen;
    bool dismissed = false;
    QTimer poll;
    // The box holds up the code that opened it while its own event loop runs. A timer still fires
    // in that loop, so it can read the box and close it from within.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        // Read before the click below, which closes the box.
        seen = {box->windowTitle(), box->text(), box->icon(), box->windowModality(),
                static_cast<int>(box->buttons().size())};
        box->button(QMessageBox::Ok)->click();
        dismissed = true;
        poll.stop();
    });
    // Started before the windows are built, since building them prepares question 1 and with it
    // the missing picture.
    poll.start(10);

    ui::MessageBoxReporter reporter;
    // The reporter is declared first and so outlives the windows that report to it.
    WindowFixture windows(&reporter);
    ASSERT_TRUE(WaitFor([&] { return dismissed; }));
    EXPECT_EQ(seen.title, QStringLiteral("ui_tests"));
    EXPECT_TRUE(seen.text.startsWith(QStringLiteral("Cannot open file \""))) << seen.text.toStdString();
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    EXPECT_EQ(seen.modality, Qt::ApplicationModal);
    EXPECT_EQ(seen.buttons, 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(windows.Form2().isVisible());
}

using Keyboard = AtQuestionOne;

// The first three steps build one prefix: "j", then "jETEL P", then "jETEL Po", each narrowing the
// choice. The later steps follow a pause and start anew; the last, "o", matches no name and leaves
// "Tolice" selected.
TEST_F(Keyboard, TypeAheadSelectsByPrefixIgnoringCaseAndRestartsAfterAPause)
{
    auto* list = windows.In1<QComboBox>("ComboBox1");
    EXPECT_EQ(list->currentIndex(), -1);
    // Letters typed straight on continue the prefix; after a pause they
    // start a new one.
    const struct {
        bool pauseBefore;
        const char* typed;
        const char* selected;
    } steps[] = {
        {false, "j", "Jetel luční"},
        {false, "ETEL P", "Jetel plazivý"},
        {false, "o", "Jetel pochybný"},
        {true, "č", "Čičorka pestrá"},
        {true, "(VI", "(vikev plotní)"},
        {true, "t", "Tolice"},
        {true, "o", "Tolice"},  // no name begins with "o"
    };
    list->setFocus();
    for (const auto& step : steps) {
        // 50 ms more than the pause, so that the prefix typed so far has surely lapsed.
        if (step.pauseBefore)
            QTest::qWait(static_cast<int>(WindowFixture::TypeAheadPause.count()) + 50);
        Type(list, QString::fromUtf8(step.typed));
        EXPECT_EQ(list->currentText(), QString::fromUtf8(step.selected)) << step.typed;
    }
}

TEST_F(Keyboard, OpenListShowsEveryNameAndEnterOnlyClosesIt)
{
    auto* button = windows.In1<QPushButton>("BitBtn1");
    auto* list = windows.In1<QComboBox>("ComboBox1");
    list->setFocus();
    list->showPopup();
    QAbstractItemView* popup = list->view();
    ASSERT_TRUE(WaitFor([&] { return popup->isVisible(); }));
    EXPECT_EQ(list->count(), 18);
    EXPECT_FALSE(popup->verticalScrollBar()->isVisible());
    // Index 17 is the last of the 18 names. Its lower edge has to lie within the viewport, so the
    // whole list shows without scrolling.
    EXPECT_LE(popup->visualRect(list->model()->index(17, 0)).bottom(), popup->viewport()->height());

    // The popup has to use up this Enter. Passed on to the quiz window, it would count as a wrong
    // answer and bring up the panel and "NEXT".
    QTest::keyClick(popup, Qt::Key_Return);
    ASSERT_TRUE(WaitFor([&] { return !popup->isVisible(); }));
    EXPECT_EQ(button->text(), QStringLiteral("OK"));
    EXPECT_FALSE(windows.In1<QGroupBox>("GroupBox3")->isVisible());
}

TEST(Activation, AppliesTheDifficultyOnlyWhenComingFromTheStartPage)
{
    PictureTree tree;
    WindowFixture windows;
    windows.StartPlaying(false);
    ASSERT_TRUE(windows.WaitForTheCoverToGo());

    // Another program takes the focus and gives it back.
    QWidget otherProgram;
    // A window of this same process stands in for the other program: the quiz window loses the
    // focus and regains it without the start page having been active.
    otherProgram.show();
    otherProgram.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&otherProgram));
    // Changed without going through the start page. If the quiz window applied the difficulty on
    // this return, Edit1 would take the place of ComboBox1.
    windows.In2<QRadioButton>("RadioButton2")->setChecked(true);
    windows.Form1().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&windows.Form1()));
    EXPECT_TRUE(windows.In1<QComboBox>("ComboBox1")->isVisible());
    EXPECT_FALSE(windows.In1<QLineEdit>("Edit1")->isVisible());

    // Back from an enlarged picture it is applied again.
    auto* centre = windows.In1<PictureView>("Image1");
    // The enlarged picture is shown by the start page's window, so coming back from it counts as
    // coming from the start page.
    QTest::mouseClick(centre, Qt::LeftButton, {}, {5, 5});
    ASSERT_TRUE(QTest::qWaitForWindowActive(&windows.Form2()));
    WaitPastADoubleClick();
    QTest::mouseClick(windows.In2<PictureView>("Image1"), Qt::LeftButton, {}, {5, 5});
    ASSERT_TRUE(QTest::qWaitForWindowActive(&windows.Form1()));
    // The choice of RadioButton2 made further up takes effect only now.
    EXPECT_TRUE(windows.In1<QLineEdit>("Edit1")->isVisible());
    EXPECT_FALSE(windows.In1<QComboBox>("ComboBox1")->isVisible());
}

TEST(Activation, FirstActivationLeavesTheFocusOnTheButtonOrTheWindowNeverInTheAnswer)
{
    struct Case { const char* name; std::chrono::milliseconds cover; bool buttonEnabled; };
    const Case cases[] = {
        {"cover already gone", WindowFixture::ShortCover, true},
        {"cover still on", std::chrono::minutes(1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PictureTree tree;
        WindowFixture windows(nullptr, c.cover);
        auto* button = windows.In1<QPushButton>("BitBtn1");
        // The cover's time runs before the quiz window is shown, so waiting here means that the
        // button is already enabled at the first activation. In the other case it is still
        // disabled.
        if (c.buttonEnabled) {
            ASSERT_TRUE(WaitFor([&] { return button->isEnabled(); }));
        }
        windows.StartPlaying(false);
        // A disabled button cannot take the focus, so the window itself is expected to hold it
        // while the cover is on.
        QWidget* expected = c.buttonEnabled ? static_cast<QWidget*>(button) : &windows.Form1();
        EXPECT_EQ(windows.Form1().focusWidget(), expected);
        EXPECT_TRUE(windows.In1<QComboBox>("ComboBox1")->isVisible());
    }
}

TEST(Accessibility, EveryControlHasACzechNameAndDescription)
{
    PictureTree tree;
    WindowFixture windows;
    for (QWidget* window : {static_cast<QWidget*>(&windows.Form1()), static_cast<QWidget*>(&windows.Form2())}) {
        for (QWidget* control : window->findChildren<QWidget*>()) {
            // Passes over Qt's internal children, which have no object name or one beginning with
            // "qt_".
            if (control->objectName().isEmpty() || control->objectName().startsWith(QLatin1String("qt_")))
                continue;
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
            ASSERT_NE(accessible, nullptr);
            // Trimmed, because a caption can consist of blanks alone, as that of the start page's
            // GroupBox2 does. Such a control needs an accessible name of its own.
            EXPECT_FALSE(accessible->text(QAccessible::Name).trimmed().isEmpty()) << control->objectName().toStdString();
            EXPECT_FALSE(accessible->text(QAccessible::Description).isEmpty()) << control->objectName().toStdString();
        }
    }
}

} // namespace
