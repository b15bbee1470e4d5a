// SPDX-License-Identifier: GPL-3.0-or-later

#include "folder/ReplacedPhotos.h"
#include "manager/ManagerFixture.h"
#include "manager/PlaceTexts.h"
#include "manager/QuizStart.h"
#include "sets/SetArchive.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>

#include <cstdio>

#include <jerror.h>
#include <jpeglib.h>

using namespace zelanor;

namespace {

// Drives the manager's real window by keys, clicks, drops and the clipboard, then checks the rows
// it shows and the bytes in the folder. Each test starts from the fixture's mixed folder, where
// places 0, 3 and 4 are an own photograph, a missing and an unusable file. Writing goes on after
// the call that began it, so tests wait with WaitUntilSettled before they compare files. A
// NextBoxAnswer is set up ahead of a step that opens a box, as that step could otherwise block for
// good.
QString Utf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Every name the screen reader finds under `object`.
void CollectNames(QAccessibleInterface* object, QStringList& names)
{
    // A child without an accessible interface ends this branch.
    if (!object)
        return;
    names.append(object->text(QAccessible::Name));
    for (int i = 0; i < object->childCount(); ++i)
        CollectNames(object->child(i), names);
}

} // namespace

TEST_F(ManagerWindowTest, ShowsEveryPlaceWithItsState)
{
    // Each species' heading, then its places.
    auto* places = Find<QTreeWidget>("Places");
    QStringList expected;
    for (const PicturePlace& place : PicturePlaces) {
        // Species count from 0 in the code and from 1 on the screen, so species 3 is headed "4.".
        const QString heading =
            QStringLiteral("%1. %2").arg(place.species + 1).arg(Utf8(AnswerKey.at(static_cast<std::size_t>(place.species))));
        // A heading is expected once, ahead of the first place of its species.
        if (!expected.contains(heading))
            expected << heading;
        expected << Utf8(SlotName(place.slot)) + QStringLiteral(" obrázek");
    }
    QStringList shown;
    for (int row = 0; row < places->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = places->topLevelItem(row);
        // A heading is a row without flags and has its text in column 0; a place has its name in
        // column 1.
        shown << (item->flags() == Qt::NoItemFlags ? item->text(0) : item->text(1));
    }
    // Comparing whole lists also catches a wrong order and rows too many.
    EXPECT_EQ(shown, expected);
    for (int index = 0; index < PicturePlaceCount; ++index) {
        const PicturePlace place = PicturePlaces.at(static_cast<std::size_t>(index));
        QTreeWidgetItem* row = Row(index);
        ASSERT_NE(row, nullptr) << index;
        EXPECT_EQ(row->text(2), QDir::toNativeSeparators(QString::fromStdString(PicturePath(place))));
    }
    EXPECT_EQ(State(0), QStringLiteral("vlastní fotografie"));
    EXPECT_EQ(State(1), QStringLiteral("ukázková kresba"));
    EXPECT_EQ(State(3), QStringLiteral("chybí"));
    // The very text the quiz's error box shows for the file.
    EXPECT_EQ(Row(4)->text(3), QStringLiteral("nepoužitelná\nJPEG error #%1.").arg(JERR_NO_SOI));

    // The own photograph's thumbnail is its own red, in the middle of its box.
    const QImage thumbnail = Row(0)->icon(0).pixmap(Window().ThumbnailSize() / Window().devicePixelRatioF()).toImage();
    // JPEG compression and scaling shift colours a little, so pure red is tested by limits, not by
    // exact values.
    const QColor middle = thumbnail.pixelColor(thumbnail.rect().center());
    EXPECT_GT(middle.red(), 200);
    EXPECT_LT(middle.green(), 60);
}

// As when the teacher copies photographs in with a file manager.
TEST_F(ManagerWindowTest, ShowsWhatOtherProgramsChangeInTheFolder)
{
    // Written straight to the disk without a word to the window, which has to notice by itself.
    // PutOwnPhoto removes before it copies, so the row may pass through other states first.
    folder.PutOwnPhoto(1, Qt::green);
    folder.Remove(2);
    EXPECT_TRUE(QTest::qWaitFor([this] { return State(1) == QStringLiteral("vlastní fotografie"); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([this] { return State(2) == QStringLiteral("chybí"); }, 5000));
}

TEST_F(ManagerWindowTest, ArrowKeysVisitEveryPlaceInOrder)
{
    auto* places = Find<QTreeWidget>("Places");
    places->setFocus();
    Window().SelectPlace(0);
    // One press has to move one place on, even from the last place of a species to the first of
    // the next: the heading between them is skipped.
    for (int index = 1; index < PicturePlaceCount; ++index) {
        QTest::keyClick(places, Qt::Key_Down);
        EXPECT_EQ(Window().SelectedPlace(), index);
    }
    // Tab leaves the list instead of moving within it.
    QTest::keyClick(places, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Find<QPushButton>("ChooseButton"));
}

TEST_F(ManagerWindowTest, ScreenReaderNamesEachPlaceWithItsState)
{
    QStringList names;
    CollectNames(QAccessible::queryAccessibleInterface(Find<QTreeWidget>("Places")), names);
    // One name for each of the four states, from places 0, 1, 3 and 4 of the fixture's folder.
    for (const char* name : {"Čičorka pestrá, prostřední obrázek, vlastní fotografie",
                             "Čičorka pestrá, pravý obrázek, ukázková kresba", "Jetel luční, pravý obrázek, chybí",
                             "Hrachor luční, prostřední obrázek, nepoužitelná"})
        EXPECT_TRUE(names.contains(QString::fromUtf8(name))) << name;
}

// The ways a photograph comes into a place, each into place 5 with place 1 selected.
class PuttingPhotos;
struct PutCase {
    const char* name;
    // Takes the fixture by reference, for which the declaration above is enough; the class itself
    // needs PutCase complete as its parameter.
    void (*put)(PuttingPhotos& test, const QString& photo);
};

// The base already is a ::testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test.
class PuttingPhotos : public ManagerWindowTest, public ::testing::WithParamInterface<PutCase> {
public:
    // Dragged onto the place's row in the list and dropped there.
    void Drop(QMimeData& data, int index)
    {
        // Item positions from visualItemRect are in the viewport's coordinates, so the drag enters
        // there.
        QWidget* list = Find<QTreeWidget>("Places")->viewport();
        const QPoint centre = Find<QTreeWidget>("Places")->visualItemRect(Row(index)).center();
        QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list, &enter);
        ASSERT_TRUE(enter.isAccepted());
        // The drop goes to the window, so the point is mapped to the window's coordinates;
        // unmapped it could hit another row.
        QDropEvent drop(list->mapTo(&Window(), centre), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&Window(), &drop);
    }
    void PressOnPlaces(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(Find<QTreeWidget>("Places"), key, modifiers);
    }
};

const PutCase putCases[] = {
    {"ChosenInTheDialog",
     [](PuttingPhotos& test, const QString& photo) {
         test.Window().SelectPlace(5);
         // Has to be waiting before Return is pressed, since the key press comes back only after
         // the dialog has closed.
         NextBoxAnswer dialog(photo);
         test.PressOnPlaces(Qt::Key_Return);
         EXPECT_TRUE(dialog.Answered());
     }},
    {"DroppedFileUrl",
     [](PuttingPhotos& test, const QString& photo) {
         // May live on the stack: sendEvent returns after the event has been handled.
         QMimeData data;
         data.setUrls({QUrl::fromLocalFile(photo)});
         test.Drop(data, 5);
     }},
    {"DroppedPictureData",
     [](PuttingPhotos& test, const QString& photo) {
         QMimeData data;
         // The decoded picture alone, without a file or a name behind it.
         data.setImageData(QImage(photo));
         test.Drop(data, 5);
     }},
    {"PastedPicture",
     [](PuttingPhotos& test, const QString& photo) {
         test.Window().SelectPlace(5);
         QApplication::clipboard()->setImage(QImage(photo));
         test.PressOnPlaces(Qt::Key_V, Qt::ControlModifier);
     }},
    {"PastedFile",
     [](PuttingPhotos& test, const QString& photo) {
         test.Window().SelectPlace(5);
         // On the heap because the clipboard takes ownership of it, unlike the data handed to
         // Drop.
         auto* data = new QMimeData;
         data->setUrls({QUrl::fromLocalFile(photo)});
         QApplication::clipboard()->setMimeData(data);
         test.PressOnPlaces(Qt::Key_V, Qt::ControlModifier);
     }},
};

TEST_P(PuttingPhotos, PutsThePhotoIntoThePlace)
{
    // Another place than the target is selected, so the drops, which select nothing beforehand,
    // show that the selection moves to the row they hit.
    Window().SelectPlace(1);
    const QString photo = folder.MakePhoto(QStringLiteral("fotka z výletu.jpg"), Qt::blue);
    GetParam().put(*this, photo);
    // Waits for the row to change before waiting for the work to end, as a manager that has not
    // yet begun would look settled.
    EXPECT_TRUE(QTest::qWaitFor([this] { return State(5) != QStringLiteral("ukázková kresba"); }));
    ASSERT_TRUE(WaitUntilSettled());
    EXPECT_EQ(State(5), QStringLiteral("vlastní fotografie"));
    EXPECT_EQ(Window().SelectedPlace(), 5);
    // The place selected before must not have received the photograph.
    EXPECT_EQ(State(1), QStringLiteral("ukázková kresba"));
}

INSTANTIATE_TEST_SUITE_P(Ways, PuttingPhotos, ::testing::ValuesIn(putCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ManagerWindowTest, RowSaysItIsWritingUntilThePhotoIsIn)
{
    Window().SelectPlace(5);
    Window().PhotoFileSelected(folder.MakePhoto(QStringLiteral("fotka.jpg"), Qt::blue));
    // No event loop runs between the call and this check, so the row has to change within
    // PhotoFileSelected itself.
    EXPECT_EQ(State(5), QStringLiteral("ukládám…"));
    // No second photograph can be chosen while the first is being written.
    EXPECT_FALSE(Find<QPushButton>("ChooseButton")->isEnabled());
    ASSERT_TRUE(WaitUntilSettled());
    EXPECT_EQ(State(5), QStringLiteral("vlastní fotografie"));
}

TEST_F(ManagerWindowTest, ReplacingOwnPhotoAsksAndPutBackBringsItBack)
{
    const QByteArray own = folder.Bytes(0);
    const QString photo = folder.MakePhoto(QStringLiteral("nová.jpg"), Qt::blue);
    Window().SelectPlace(0);
    // Nothing has been replaced yet, so there is nothing to put back.
    EXPECT_FALSE(Find<QPushButton>("PutBackButton")->isEnabled());

    NextBoxAnswer no(QStringLiteral("Ne"));
    Window().PhotoFileSelected(photo);
    // The question is asked inside the call, so the answer is already given when it returns.
    ASSERT_TRUE(no.Answered());
    EXPECT_TRUE(no.Text().contains(QStringLiteral("Nahrazené fotografie"))) << no.Text().toStdString();
    ASSERT_TRUE(WaitUntilSettled());
    // After "Ne" the file has to be the same to the last byte.
    EXPECT_EQ(folder.Bytes(0), own);

    NextBoxAnswer yes(QStringLiteral("Ano"));
    Window().PhotoFileSelected(photo);
    ASSERT_TRUE(yes.Answered());
    ASSERT_TRUE(WaitUntilSettled());
    EXPECT_NE(folder.Bytes(0), own);
    // Exactly one file: the refused attempt must not have left a copy either.
    EXPECT_EQ(QDir(photos::ReplacedPhotosFolder(folder.Path())).entryList(QDir::Files).size(), 1);

    auto* putBack = Find<QPushButton>("PutBackButton");
    ASSERT_TRUE(putBack->isEnabled());
    QTest::mouseClick(putBack, Qt::LeftButton);
    ASSERT_TRUE(WaitUntilSettled());
    // The very bytes return, not a newly compressed picture.
    EXPECT_EQ(folder.Bytes(0), own);
    EXPECT_EQ(State(0), QStringLiteral("vlastní fotografie"));
}

// Delete brings the demo drawing back; over the teacher's own photograph
// only once they agree.
TEST_F(ManagerWindowTest, DeleteRestoresTheDemoDrawing)
{
    const auto demo = [](int index) { return photos::DemoPicture(PicturePlaces.at(static_cast<std::size_t>(index))); };
    auto* places = Find<QTreeWidget>("Places");
    // Missing and unusable places are restored without a question; no answer is waiting here, so a
    // box would hold the test up.
    for (const int index : {3, 4}) {
        Window().SelectPlace(index);
        QTest::keyClick(places, Qt::Key_Delete);
        ASSERT_TRUE(WaitUntilSettled());
        EXPECT_EQ(folder.Bytes(index), demo(index)) << index;
        EXPECT_EQ(State(index), QStringLiteral("ukázková kresba")) << index;
    }

    Window().SelectPlace(0);
    NextBoxAnswer yes(QStringLiteral("Ano"));
    QTest::keyClick(places, Qt::Key_Delete);
    ASSERT_TRUE(yes.Answered());
    ASSERT_TRUE(WaitUntilSettled());
    EXPECT_EQ(folder.Bytes(0), demo(0));
    // The deleted photograph is kept among the replaced ones, so it can still be put back.
    EXPECT_FALSE(photos::NewestReplaced(folder.Path(), PicturePlaces.front()).isEmpty());
}

TEST_F(ManagerWindowTest, FailedPhotoIsExplainedAndTheOldPictureStays)
{
    const QByteArray old = folder.Bytes(5);
    const QString notAPhoto = folder.MakePhoto(QStringLiteral("poznámky.jpg"), Qt::blue);
    // The name still says JPEG while the content becomes plain text, so the failure comes from
    // reading the file and not from its name.
    QFile file(notAPhoto);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("nákup: mléko, chleba\n");
    // Writes out what is buffered before the manager opens the file.
    file.close();

    Window().SelectPlace(5);
    NextBoxAnswer ok(QStringLiteral("OK"));
    Window().PhotoFileSelected(notAPhoto);
    // This box may come up after PhotoFileSelected has returned, so the test lets events run until
    // it is answered.
    ASSERT_TRUE(QTest::qWaitFor([&ok] { return ok.Answered(); }));
    EXPECT_TRUE(ok.Text().contains(QStringLiteral("poznámky.jpg"))) << ok.Text().toStdString();
    ASSERT_TRUE(WaitUntilSettled());
    EXPECT_EQ(folder.Bytes(5), old);
    EXPECT_EQ(State(5), QStringLiteral("ukázková kresba"));
}

// Beside the tests there is no quiz to start: the places are filled all the
// same, and the box says what could not start.
TEST_F(ManagerWindowTest, PlayFillsTheEmptyPlacesAndSaysWhenTheQuizCannotStart)
{
    // The Windows build puts every program in one folder, the quiz beside the tests.
    if (QFileInfo::exists(manager::QuizProgram()))
        GTEST_SKIP() << "the quiz lies beside the tests in this build";
    NextBoxAnswer ok(QStringLiteral("OK"));
    QTest::mouseClick(Find<QPushButton>("PlayButton"), Qt::LeftButton);
    ASSERT_TRUE(ok.Answered());
    EXPECT_TRUE(ok.Text().startsWith(QStringLiteral("Kvíz se nepodařilo spustit"))) << ok.Text().toStdString();
    ASSERT_TRUE(WaitUntilSettled());
    // Place 3 had no file and is filled; place 4 has one, though unusable, and stays as it is.
    EXPECT_EQ(State(3), QStringLiteral("ukázková kresba"));
    EXPECT_EQ(State(4), QStringLiteral("nepoužitelná"));
    EXPECT_EQ(State(0), QStringLiteral("vlastní fotografie"));
}

// A set saved, the photograph changed, the set dropped on the window: it asks
// naming the place it changes, puts the saved photograph back, and "Vrátit
// sadu" brings the changed one again.
TEST_F(ManagerWindowTest, SavesALoadedSetAndPutsItBack)
{
    const QByteArray own = folder.Bytes(0);
    // Given without an extension; the saved file has to get ".zelanor" added.
    const QString set = QFileInfo(folder.Path()).dir().filePath(QStringLiteral("třída"));
    {
        // Its own block ends this answer before the next one is made for the box that reports the
        // saving.
        NextBoxAnswer dialog(set);
        QTest::mouseClick(Find<QPushButton>("SaveSetButton"), Qt::LeftButton);
        ASSERT_TRUE(dialog.Answered());
    }
    // Made before the wait, because the report can come up while WaitUntilSettled lets events run.
    NextBoxAnswer saved(QStringLiteral("OK"));
    ASSERT_TRUE(WaitUntilSettled());
    ASSERT_TRUE(QTest::qWaitFor([&saved] { return saved.Answered(); }, 10000));
    // Only place 0 holds an own photograph; demo drawings and the unusable file are not counted.
    EXPECT_TRUE(saved.Text().contains(QStringLiteral("(fotografií v ní: 1)"))) << saved.Text().toStdString();
    ASSERT_TRUE(QFileInfo::exists(set + QStringLiteral(".zelanor")));

    folder.PutOwnPhoto(0, Qt::blue);
    const QByteArray changed = folder.Bytes(0);
    // No set has been loaded yet, so there is none to undo.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !Find<QPushButton>("UndoSetButton")->isEnabled(); }, 100));
    NextBoxAnswer yes(QStringLiteral("Ano"));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(set + QStringLiteral(".zelanor"))});
    QWidget* list = Find<QTreeWidget>("Places")->viewport();
    // Dropped over row 7, yet place 0 is to change: a set goes by its content and not by the row
    // under the pointer.
    const QPoint centre = Find<QTreeWidget>("Places")->visualItemRect(Row(7)).center();
    QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(list->mapTo(&Window(), centre), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&Window(), &drop);
    // The question may come after the drop event has returned, so it is waited for.
    ASSERT_TRUE(QTest::qWaitFor([&yes] { return yes.Answered(); }, 10000));
    EXPECT_TRUE(yes.Text().contains(QStringLiteral("• Čičorka pestrá, prostřední obrázek, vlastní fotografie")))
        << yes.Text().toStdString();
    ASSERT_TRUE(WaitUntilSettled());
    EXPECT_EQ(folder.Bytes(0), own);

    auto* undo = Find<QPushButton>("UndoSetButton");
    ASSERT_TRUE(undo->isEnabled());
    NextBoxAnswer again(QStringLiteral("Ano"));
    QTest::mouseClick(undo, Qt::LeftButton);
    ASSERT_TRUE(again.Answered());
    ASSERT_TRUE(WaitUntilSettled());
    // Undo brings back the blue photograph put in after saving, which is the state just before the
    // set was loaded.
    EXPECT_EQ(folder.Bytes(0), changed);
    // One loaded set can be undone once.
    EXPECT_FALSE(undo->isEnabled());
}

// A set zipped by hand in Finder, with a picture beside obr: the question
// names the place it changes and the picture it leaves out, and not the
// packer's own files.
TEST_F(ManagerWindowTest, AHandMadeSetsQuestionNamesWhatItLeavesOut)
{
    folder.PutOwnPhoto(0, Qt::blue);
    const QByteArray photo = folder.Bytes(0);
    // Back to red after the blue bytes were taken, so the set holds a photograph that differs from
    // the one in place 0.
    folder.PutOwnPhoto(0, Qt::red);
    const QString set = QFileInfo(folder.Path()).dir().filePath(QStringLiteral("Zelanor.zip"));
    // One entry for a place, one picture outside obr and two files of the packer's own. An empty
    // string means the archive was written.
    ASSERT_EQ(photos::WriteSetArchive(set, {{"Zelanor/obr/0/0.jpg", photo},
                                            {"Zelanor/fotky/jetel.jpg", photo},
                                            {"Zelanor/.DS_Store", "Bud1"},
                                            {"__MACOSX/Zelanor/obr/0/._0.jpg", photo}}),
              QString());
    NextBoxAnswer dialog(set);
    NextBoxAnswer yes(QStringLiteral("Ano"));
    QTest::mouseClick(Find<QPushButton>("LoadSetButton"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&yes] { return yes.Answered(); }, 10000));
    EXPECT_TRUE(yes.Text().contains(QStringLiteral("• Čičorka pestrá, prostřední obrázek, vlastní fotografie\n")))
        << yes.Text().toStdString();
    // With the line break at the end, this shows that the heading is followed directly by the one
    // picture left out.
    EXPECT_TRUE(yes.Text().contains(QStringLiteral("Tyto soubory sady Zelanor nenačte:\n"
                                                   "• Zelanor/fotky/jetel.jpg – leží mimo složku obr\n")))
        << yes.Text().toStdString();
    EXPECT_FALSE(yes.Text().contains(QStringLiteral("MACOSX")));
    ASSERT_TRUE(WaitUntilSettled());
    // The entry goes into place 0 byte for byte, although other entries of the set were left out.
    EXPECT_EQ(folder.Bytes(0), photo);
}
