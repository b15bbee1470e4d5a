// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/WindowFixture.h"

#include "ui/PictureView.h"
#include "ui/QuestionPictures.h"

#include <QApplication>
#include <QFile>
#include <QWidget>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

using namespace zelanor;
using ui::PictureView;
using ui::QuestionPictures;

namespace {

// The picture owner over three views of a plain window, past the start-up.
struct ThreeViews {
    ThreeViews()
    {
        const std::pair<Slot, QRect> geometries[] = {
            {Slot::Centre, {320, 95, 393, 480}}, {Slot::Right, {616, 97, 341, 476}}, {Slot::LowerLeft, {8, 252, 315, 323}}};
        for (const auto& [slot, geometry] : geometries) {
            auto* view = new PictureView({picture::Scaling::Proportional, true}, &window);
            view->setGeometry(geometry);
            pictures.SetQuizView(slot, *view);
            QObject::connect(view, &PictureView::pictureOutdated, &pictures, &QuestionPictures::DecodeOutdatedAgain);
            views[slot] = view;
        }
        window.resize(965, 579);
        window.show();
        pictures.QuizWindowShown();
    }

    RecordingReporter reporter;
    QuestionPictures pictures{reporter};
    QWidget window;
    std::map<Slot, PictureView*> views;
};

QuestionPlaces QuestionOf(SpeciesIndex species)
{
    return {zelanor::PlacesOf(species), {}};
}

} // namespace

// A picture that cannot be loaded never cuts the question short: every other
// picture is in its view, the failed view shows nothing (not the picture it
// had before), and the errors come once the operation has finished, in the
// order of the slots.
TEST(QuestionPictures, FailedPicturesLeaveTheirViewsEmptyAndAreReportedAfterTheOperation)
{
    constexpr SpeciesIndex species = 2;  // a picture in every slot
    const struct {
        const char* name;
        std::set<Slot> failing;
    } cases[] = {
        {"none failing", {}},
        {"centre failing", {Slot::Centre}},
        {"centre and lower left failing", {Slot::Centre, Slot::LowerLeft}},
        {"all failing", {Slot::Centre, Slot::Right, Slot::LowerLeft}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PictureTree tree;
        ThreeViews f;
        f.pictures.ShowQuestion(QuestionOf(species));
        for (const Slot slot : c.failing)
            ASSERT_TRUE(QFile::remove(tree.AbsolutePath(QString::fromStdString(PicturePath(slot, species)))));
        QStringList expected;
        for (const Slot slot : SlotOrder) {
            if (c.failing.count(slot))
                expected.append(picture::LoadPictureFile(QString::fromStdString(PicturePath(slot, species)),
                                                         f.views[slot]->TargetFor()).error);
        }

        f.pictures.ShowQuestion(QuestionOf(species));
        EXPECT_TRUE(f.reporter.texts.isEmpty());
        for (const Slot slot : SlotOrder)
            EXPECT_EQ(f.views[slot]->CurrentPicture().isNull(), c.failing.count(slot) == 1) << int(slot);
        QApplication::processEvents();
        EXPECT_EQ(f.reporter.texts, expected);
    }
}

// A view resized asks for its picture again, and gets it decoded for its new
// size; a view that draws into a size of its own (the enlarged picture while
// its window is maximised) does not.
TEST(QuestionPictures, ResizedViewGetsItsPictureDecodedAgain)
{
    PictureTree tree;
    ThreeViews f;
    f.pictures.ShowQuestion(QuestionOf(0));
    PictureView& right = *f.views[Slot::Right];  // 1200 x 1600, larger than its view
    ASSERT_EQ(right.CurrentPicture().pixels.size(), right.DrawnRect().size());

    right.resize(200, 240);
    EXPECT_FALSE(right.ShowsOutdatedPicture());
    EXPECT_EQ(right.CurrentPicture().pixels.size(), right.DrawnRect().size());
    EXPECT_EQ(right.CurrentPicture().pixels.size(), QSize(180, 240));

    const picture::Picture shown = right.CurrentPicture();
    right.Show(shown, right.Path(), QSize(300, 400));
    right.resize(100, 100);
    EXPECT_FALSE(right.ShowsOutdatedPicture());
    EXPECT_EQ(right.CurrentPicture().pixels.cacheKey(), shown.pixels.cacheKey());
}
