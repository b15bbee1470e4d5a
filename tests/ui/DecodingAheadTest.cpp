// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/WindowFixture.h"

#include "picture/PictureCache.h"
#include "ui/PictureView.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <utility>

using namespace zelanor;
using ui::PictureView;

namespace {

const std::pair<Slot, const char*> kViews[] = {
    {Slot::Centre, "Image1"}, {Slot::Right, "Image3"}, {Slot::LowerLeft, "Image2"}};

bool Near(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) < 16 && std::abs(a.green() - b.green()) < 16
        && std::abs(a.blue() - b.blue()) < 16;
}

QColor ShownColour(const PictureView& view)
{
    const QImage& pixels = view.CurrentPicture().pixels;
    return pixels.pixelColor(pixels.width() / 2, pixels.height() / 2);
}

void ExpectPicturesOfCurrentSpecies(WindowFixture& windows, int hueTurn)
{
    const SpeciesIndex species = windows.Form1().Game().CurrentIndex();
    for (const auto& [slot, name] : kViews) {
        auto* view = windows.In1<PictureView>(name);
        ASSERT_EQ(view->isVisibleTo(&windows.Form1()), HasPicture(slot, species)) << name;
        if (HasPicture(slot, species)) {
            EXPECT_TRUE(Near(ShownColour(*view), PictureTree::ColourOf(species, hueTurn)))
                << "species " << species << " in " << name;
        }
    }
}

bool CachedForItsView(WindowFixture& windows, Slot slot, SpeciesIndex species)
{
    for (const auto& [viewSlot, name] : kViews) {
        if (viewSlot == slot) {
            return windows.Pictures().Cache().Contains(QString::fromStdString(PicturePath(slot, species)),
                                                       windows.In1<PictureView>(name)->TargetFor());
        }
    }
    return false;
}

// What the start page decodes an enlarged picture for.
picture::DrawTarget EnlargedTarget(WindowFixture& windows)
{
    return windows.Form2().EnlargedView().TargetFor(windows.Form2().DetailSize());
}

QString PathOf(SpeciesIndex species, Slot slot)
{
    return QString::fromStdString(PicturePath(slot, species));
}

} // namespace

// Every species still to come is decoded ahead, and the current pictures
// for the enlarged view; a question then shows its own species' pictures,
// also after every file has been written again in other colours.
TEST(DecodingAhead, EveryQuestionShowsItsOwnSpeciesAlsoAfterTheFilesChange)
{
    PictureTree tree;
    WindowFixture windows;
    picture::PictureCache& cache = windows.Pictures().Cache();
    cache.WaitForPrefetches();
    for (SpeciesIndex s = 1; s < SpeciesCount; ++s) {
        for (const Slot slot : SlotOrder)
            EXPECT_EQ(CachedForItsView(windows, slot, s), HasPicture(slot, s)) << s;
    }
    EXPECT_TRUE(cache.Contains(PathOf(0, Slot::Right), EnlargedTarget(windows)));

    windows.StartPlaying(false);
    ASSERT_TRUE(windows.WaitForTheCoverToGo());
    int hueTurn = 0;
    for (int q = 1; q <= 18; ++q) {
        SCOPED_TRACE(q);
        ExpectPicturesOfCurrentSpecies(windows, hueTurn);
        cache.WaitForPrefetches();
        if (q == 6) {
            hueTurn = 180;
            tree.Repaint(hueTurn);
        }
        if (q < 18)
            windows.AnswerByKeyboard(windows.CurrentName());
    }
}

// A file decoded ahead that is then removed or spoiled gives its error box
// when its question comes, not before, and its view shows nothing.
TEST(DecodingAhead, FileSpoiledAfterDecodingAheadGivesItsErrorWhenItsQuestionComes)
{
    const struct {
        const char* name;
        std::function<void(const QString&)> spoil;
    } cases[] = {
        {"removed", [](const QString& path) { QFile::remove(path); }},
        {"overwritten with text",
         [](const QString& path) {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
             file.write("not a photograph");
         }},
    };
    constexpr SpeciesIndex spoiled = 12;  // only a right-hand picture
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PictureTree tree;
        WindowFixture windows;
        windows.Pictures().Cache().WaitForPrefetches();
        ASSERT_TRUE(CachedForItsView(windows, Slot::Right, spoiled));
        const QString path = PathOf(spoiled, Slot::Right);
        c.spoil(path);
        auto* right = windows.In1<PictureView>("Image3");
        const QString expected = picture::LoadPictureFile(path, right->TargetFor()).error;
        ASSERT_FALSE(expected.isEmpty());

        windows.StartPlaying(false);
        ASSERT_TRUE(windows.WaitForTheCoverToGo());
        while (windows.Form1().Game().CurrentIndex() != spoiled) {
            QApplication::processEvents();
            ASSERT_TRUE(windows.recorder.texts.isEmpty());
            windows.AnswerByKeyboard(windows.CurrentName());
        }
        ASSERT_TRUE(WaitFor([&] { return !windows.recorder.texts.isEmpty(); }));
        EXPECT_EQ(windows.recorder.texts, QStringList{expected});
        EXPECT_TRUE(right->isVisibleTo(&windows.Form1()));
        EXPECT_TRUE(right->CurrentPicture().isNull());
    }
}

// Closing the quiz window while the worker decodes, with many decodes still
// queued, ends the event loop and takes the windows down without running
// the queued ones.
TEST(DecodingAhead, ProgramEndsWhileTheWorkerDecodes)
{
    PictureTree tree;
    WindowFixture windows;
    const QString large = PathOf(0, Slot::Right);
    for (int width = 100; width < 400; ++width)
        windows.Pictures().Cache().Prefetch(large, {QSize(width, width), {picture::Scaling::Proportional, true}});
    QTimer::singleShot(0, [&] {
        windows.StartPlaying(false);
        windows.Form1().close();
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    watchdog.start(5000);
    EXPECT_EQ(QApplication::exec(), 0);
}

// The window manager's frame takes part of the work area from the maximised
// window. Once the enlarged picture has been seen maximised, the current
// pictures are decoded ahead again for what remains, so the next enlargement
// draws its picture as decoded instead of scaling it again.
TEST(DecodingAhead, EnlargedPicturesAreDecodedForTheMaximisedClientArea)
{
    PictureTree tree;
    WindowFixture windows;
    windows.StartPlaying(false);
    ASSERT_TRUE(WaitFor([&] { return windows.In1<QPushButton>("BitBtn1")->isEnabled(); }));
    auto* enlarged = windows.In2<PictureView>("Image1");
    const auto enlargeRightPicture = [&] {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&windows.Form1()));
        QTest::keyClick(&windows.Form1(), Qt::Key_F7);
        const QSize available = windows.Form2().screen()->availableGeometry().size();
        return WaitFor([&] {
            return enlarged->isVisible() && enlarged->height() > available.height() / 2
                && enlarged->size() == windows.Form2().size();
        });
    };
    ASSERT_TRUE(enlargeRightPicture());
    QTest::keyClick(&windows.Form2(), Qt::Key_Escape);
    windows.Pictures().Cache().WaitForPrefetches();
    EXPECT_TRUE(windows.Pictures().Cache().Contains(PathOf(0, Slot::Centre), EnlargedTarget(windows)));

    ASSERT_TRUE(enlargeRightPicture());
    EXPECT_EQ(enlarged->Path(), PathOf(0, Slot::Right));
    EXPECT_EQ(enlarged->CurrentPicture().pixels.size(), enlarged->DrawnRect().size());
    QTest::keyClick(&windows.Form2(), Qt::Key_Escape);
}
