// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/WindowFixture.h"

#include "quiz/Catalogue.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace zelanor;

namespace {

// Sets up what the window tests run on: a temporary tree of JPEG pictures that becomes the working
// directory, and the program's two windows, driven by synthetic key presses. PictureTree writes
// the files and only then switches directory. WindowFixture starts the program and waits for
// question 1's pictures, StartPlaying leaves the start page, and WaitForTheCoverToGo has to
// succeed before answers are typed. Conditions such as the cover going are polled through WaitFor,
// which gives up after three seconds.
QSize PictureSize(Slot slot, SpeciesIndex species)
{
    if (slot == Slot::Centre && species == 0)
        return {300, 200};
    if (slot == Slot::Right && species == 0)
        return {1200, 1600};
    return {40 + 7 * species, 30 + 11 * static_cast<int>(slot)};
}

} // namespace

// Under a name with Czech letters and a space, as a user's folders are named.
PictureTree::PictureTree(const std::set<std::string>& missing)
    : dir_(QDir::tempPath() + QStringLiteral("/kvíz Jiří-XXXXXX"))
    , previous_(QDir::currentPath())
    , missing_(missing)
{
    // QImage::save does not create folders, so each slot's folder must exist before Write runs.
    for (const Slot slot : SlotOrder)
        QDir(dir_.path()).mkpath(QStringLiteral("obr/%1").arg(static_cast<int>(slot)));
    Write(0);
    QDir::setCurrent(dir_.path());
}

QColor PictureTree::ColourOf(SpeciesIndex species, int hueTurn)
{
    // Species lie 20 degrees of hue apart and the remainder wraps the turn: species 4 turned by
    // 300 gives 380, so hue 20.
    return QColor::fromHsv((species * 20 + hueTurn) % 360, 200, 200);
}

void PictureTree::Repaint(int hueTurn)
{
    Write(hueTurn);
}

void PictureTree::Write(int hueTurn)
{
    for (const Slot slot : SlotOrder) {
        for (SpeciesIndex s = 0; s < SpeciesCount; ++s) {
            const std::string path = PicturePath(slot, s);
            // Repaint comes through here too, so a picture left out at the start stays out.
            if (!HasPicture(slot, s) || missing_.count(path))
                continue;
            QImage image(PictureSize(slot, s), QImage::Format_RGB32);
            image.fill(ColourOf(s, hueTurn));
            image.save(dir_.filePath(QString::fromStdString(path)), "JPEG");
        }
    }
}

PictureTree::~PictureTree()
{
    // Leaves the folder before the member dir_ is destroyed and removes it, since some systems
    // refuse to delete a working directory.
    QDir::setCurrent(previous_);
}

WindowFixture::WindowFixture(ui::ErrorReporter* reporter, std::chrono::milliseconds cover)
    : program(std::make_unique<ui::Program>(random, reporter ? *reporter : recorder,
                                            ui::Timings{cover, TypeAheadPause}))
{
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&Form2()));
    // Question 1's pictures go into their views just after the start page's
    // first paint.
    EXPECT_TRUE(WaitFor([this] { return !Pictures().StartUpPending(); }));
}

WindowFixture::~WindowFixture()
{
    // The program goes first, while the random source and recorder it was given still exist;
    // queued events are then handled before the next test starts.
    program.reset();
    QApplication::processEvents();
}

void WindowFixture::StartPlaying(bool advanced)
{
    if (advanced)
        QTest::keyClick(In2<QRadioButton>("RadioButton1"), Qt::Key_Down);
    QTest::keyClick(&Form2(), Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&Form1()));
    WaitFor([this] { return !Form2().isVisible(); });
}

bool WindowFixture::WaitForTheCoverToGo()
{
    return WaitFor([this] { return In1<QPushButton>("BitBtn1")->isEnabled(); });
}

void AtQuestionOne::SetUp()
{
    windows.StartPlaying(false);
    ASSERT_TRUE(windows.WaitForTheCoverToGo());
}

void WindowFixture::AnswerByKeyboard(const QString& answer)
{
    // The focus rests on the window after every press; Tab enters the answer
    // control of the difficulty, the only one visible.
    QTest::keyClick(&Form1(), Qt::Key_Tab);
    QWidget* control = QApplication::focusWidget();
    Type(control, answer);
    QTest::keyClick(control, Qt::Key_Return);
}

void WindowFixture::PressEnterOnQuizWindow()
{
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &Form1();
    QTest::keyClick(target, Qt::Key_Return);
}

QString WindowFixture::CurrentName() const
{
    const std::string_view name = AnswerKey[program->Form1.Game().CurrentIndex()];
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

bool WaitFor(const std::function<bool()>& condition)
{
    return QTest::qWaitFor(condition, 3000);
}

void Type(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        // Qt's key code for a basic Latin letter is its capital's code point, so 'a' goes out as
        // Key_A while the text argument keeps the small letter.
        const auto key = static_cast<Qt::Key>(c.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Press, widget, key, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, key, QString(c), Qt::NoModifier);
    }
}
