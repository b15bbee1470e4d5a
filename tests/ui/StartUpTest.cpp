// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/WindowFixture.h"

#include "ui/PictureView.h"

#include <QApplication>
#include <QFile>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace zelanor;
using ui::PictureView;

namespace {

// Records each error text and whether the start page was on screen when it came.
class StartPageReporter final : public ui::ErrorReporter {
public:
    void Report(const QString& text) override
    {
        texts.append(text);
        overStartPage.push_back(startPage_ && startPage_->isVisible() && startPage_->windowHandle()->isExposed());
    }
    void Watch(const QWidget* startPage) { startPage_ = startPage; }

    QStringList texts;
    std::vector<bool> overStartPage;

private:
    const QWidget* startPage_ = nullptr;
};

void Spoil(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("not a photograph");
}

} // namespace

// Question 1's pictures are not waited for while the windows are built: they
// go into their views once the start page has been painted, and a missing or
// broken file gives its error box then, over the start page, in slot order,
// its view left empty.
TEST(StartUp, QuestionOnePicturesFollowTheStartPageWithTheirErrorsInSlotOrder)
{
    const std::string centre = PicturePath(Slot::Centre, 0);
    const std::string right = PicturePath(Slot::Right, 0);
    const struct {
        const char* name;
        std::set<std::string> missing;
        std::set<std::string> broken;
    } cases[] = {
        {"centre missing, right broken", {centre}, {right}},
        {"centre broken, right missing", {right}, {centre}},
        {"centre good, right broken", {}, {right}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PictureTree tree(c.missing);
        for (const std::string& path : c.broken)
            Spoil(tree.AbsolutePath(QString::fromStdString(path)));

        SeededRandom random{7};
        StartPageReporter reporter;
        auto windows = std::make_unique<ui::Program>(
            random, reporter, ui::Timings{WindowFixture::ShortCover, WindowFixture::TypeAheadPause});
        reporter.Watch(&windows->Form2);
        const std::pair<Slot, PictureView*> views[] = {
            {Slot::Centre, windows->Form1.findChild<PictureView*>(QStringLiteral("Image1"))},
            {Slot::Right, windows->Form1.findChild<PictureView*>(QStringLiteral("Image3"))}};
        EXPECT_TRUE(windows->Pictures.StartUpPending());
        for (const auto& [slot, view] : views)
            EXPECT_TRUE(view->CurrentPicture().isNull());

        QStringList expected;
        for (const auto& [slot, view] : views) {
            const std::string path = PicturePath(slot, 0);
            if (c.missing.count(path) || c.broken.count(path))
                expected.append(picture::LoadPictureFile(QString::fromStdString(path), view->TargetFor()).error);
        }
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&windows->Form2));
        ASSERT_TRUE(WaitFor([&] { return reporter.texts.size() == expected.size(); }));
        EXPECT_FALSE(windows->Pictures.StartUpPending());
        EXPECT_EQ(reporter.texts, expected);
        EXPECT_EQ(reporter.overStartPage, std::vector<bool>(expected.size(), true));
        for (const auto& [slot, view] : views) {
            const std::string path = PicturePath(slot, 0);
            const bool good = !c.missing.count(path) && !c.broken.count(path);
            EXPECT_EQ(view->CurrentPicture().isNull(), !good) << path;
            EXPECT_TRUE(view->isVisibleTo(&windows->Form1)) << path;
        }
        windows.reset();
        QApplication::processEvents();
    }
}

// "OK" pressed on the start page before any event has been processed finds
// question 1's pictures in place, and its error box still comes.
TEST(StartUp, OkPressedAtOnceFindsQuestionOneInPlace)
{
    PictureTree tree({PicturePath(Slot::Right, 0)});
    SeededRandom random{7};
    RecordingReporter reporter;
    auto windows = std::make_unique<ui::Program>(
        random, reporter, ui::Timings{WindowFixture::ShortCover, WindowFixture::TypeAheadPause});
    QTest::keyClick(&windows->Form2, Qt::Key_Return);
    EXPECT_FALSE(windows->Pictures.StartUpPending());
    EXPECT_FALSE(windows->Form1.findChild<PictureView*>(QStringLiteral("Image1"))->CurrentPicture().isNull());
    ASSERT_TRUE(WaitFor([&] { return reporter.texts.size() == 1; }));
    EXPECT_TRUE(reporter.texts[0].startsWith(QStringLiteral("Cannot open file \""))) << reporter.texts[0].toStdString();
    EXPECT_EQ(windows->Form1.Game().QuestionNo(), 1);
    windows.reset();
    QApplication::processEvents();
}
