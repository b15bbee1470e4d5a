// SPDX-License-Identifier: GPL-3.0-or-later

// A laptop with a projector beside it (tests/ui/two-screens.json): the class
// looks at the projector, where the teacher has moved the quiz window.

#include "ui/WindowFixture.h"

#include "ui/PictureView.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

using namespace zelanor;

namespace {

QScreen* Projector()
{
    const auto screens = QGuiApplication::screens();
    for (QScreen* screen : screens) {
        if (screen != QGuiApplication::primaryScreen())
            return screen;
    }
    return nullptr;
}

using TwoScreens = OnTheStartPage;

TEST_F(TwoScreens, EnlargedPictureOpensOnTheQuizWindowsScreenAndTheStartPageKeepsItsPlace)
{
    QScreen* laptop = QGuiApplication::primaryScreen();
    QScreen* projector = Projector();
    ASSERT_NE(projector, nullptr) << "the test runs with two offscreen screens";
    ui::TForm2& startPage = windows.Form2();
    const QPoint startPlace = startPage.geometry().topLeft();
    EXPECT_EQ(startPage.screen(), laptop);
    EXPECT_TRUE(laptop->availableGeometry().contains(startPage.frameGeometry()));

    windows.StartPlaying(false);
    // The start cover takes clicks until it goes.
    ASSERT_TRUE(windows.WaitForTheCoverToGo());
    windows.Form1().move(projector->availableGeometry().topLeft() + QPoint(100, 100));
    ASSERT_TRUE(WaitFor([&] { return windows.Form1().screen() == projector; }));
    QWidget* picture = windows.Form1().childAt(400, 300);
    ASSERT_NE(picture, nullptr);
    QTest::mouseClick(picture, Qt::LeftButton, {}, picture->rect().center());

    auto* enlarged = windows.In2<ui::PictureView>("Image1");
    ASSERT_TRUE(WaitFor([&] {
        // Wider than the laptop: maximised on the projector.
        return startPage.isVisible() && startPage.isMaximized()
               && startPage.width() > laptop->availableGeometry().width() && enlarged->size() == startPage.size();
    }));
    EXPECT_EQ(startPage.screen(), projector);
    EXPECT_TRUE(projector->availableGeometry().contains(startPage.frameGeometry()));

    QTest::keyClick(&startPage, Qt::Key_Escape);
    ASSERT_TRUE(WaitFor([&] { return !startPage.isVisible(); }));
    startPage.ShowResult(QStringLiteral("Začátečník: Skore: 0 / 18"));
    ASSERT_TRUE(WaitFor([&] { return startPage.isVisible() && !startPage.isMaximized(); }));
    EXPECT_EQ(startPage.screen(), laptop);
    EXPECT_EQ(startPage.geometry().topLeft(), startPlace);
    // The result page has its fixed border again, with no maximise box.
    EXPECT_FALSE(startPage.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(startPage.minimumSize(), startPage.maximumSize());
}

} // namespace
