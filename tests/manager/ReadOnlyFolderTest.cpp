// SPDX-License-Identifier: GPL-3.0-or-later

// The picture manager on a folder this account may only read, as a pupil
// meets a classroom's shared folder.

#include "manager/ManagerFixture.h"
#include "manager/QuizStart.h"
#include "support/FileTricks.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace zelanor;

namespace {

// While it lives, every account may read the folder and its obr tree and
// none may write them; what was allowed before comes back after.
class ReadOnlyTree {
public:
    explicit ReadOnlyTree(const QString& folder)
    {
        paths_ << QFileInfo(folder).path() << folder << folder + QStringLiteral("/obr");
        for (const Slot slot : SlotOrder)
            paths_ << QFileInfo(photos::PlaceFile(folder, {slot, 0})).path();
        for (const QString& path : paths_) {
            previous_.append(QFile::permissions(path));
            const bool above = path == paths_.front();
            QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                                            | QFile::ReadOther | QFile::ExeOther
                                            | (above ? QFile::WriteOwner : QFile::Permissions()));
        }
    }
    ~ReadOnlyTree()
    {
        for (qsizetype i = 0; i < paths_.size(); ++i)
            QFile::setPermissions(paths_.at(i), previous_.at(i));
    }
    ReadOnlyTree(const ReadOnlyTree&) = delete;
    ReadOnlyTree& operator=(const ReadOnlyTree&) = delete;

private:
    QStringList paths_;
    QList<QFile::Permissions> previous_;
};

} // namespace

// Told at once in the window; nothing that writes is offered, neither by a
// button nor by a key, and "Hrát" plays the folder as it is, its empty place
// left empty.
TEST(ReadOnlyFolder, ManagerSaysSoAndOffersOnlyWhatItCanDo)
{
    if (!test_support::AsOrdinaryUser::Works())
        GTEST_SKIP() << "the tests cannot take writing away on this system";
    TeacherFolder folder;
    folder.PutOwnPhoto(0, Qt::red);
    folder.Remove(3);
    const QByteArray own = folder.Bytes(0);
    const ReadOnlyTree readOnly(folder.Path());
    const test_support::AsOrdinaryUser pupil;

    manager::ManagerProgram program(folder.Path());
    manager::ManagerWindow& window = program.Window();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const auto* label = window.findChild<QLabel*>(QStringLiteral("ReadOnlyLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->text(), QStringLiteral("Do složky %1 nemůžete zapisovat: s obrázky v ní můžete hrát, ale měnit je "
                                            "může jen ten, komu to správce počítače dovolil.")
                                 .arg(QDir::toNativeSeparators(folder.Path())));
    // Neither a drop nor the keys that would change a place are offered.
    EXPECT_FALSE(window.acceptDrops());
    EXPECT_FALSE(window.findChild<QLabel*>(QStringLiteral("HintLabel"))->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&program] { return !program.Busy(); }));

    auto* places = window.findChild<QTreeWidget*>(QStringLiteral("Places"));
    {
        // Neither a question nor a file dialog may come up.
        const NextBoxAnswer noBox(QStringLiteral("Ne"));
        for (const int index : {0, 3, 5}) {
            window.SelectPlace(index);
            for (const char* name : {"ChooseButton", "PutBackButton", "DemoButton"})
                EXPECT_FALSE(window.findChild<QPushButton*>(QLatin1String(name))->isEnabled()) << name << ' ' << index;
            QTest::keyClick(places, Qt::Key_Delete);
            QTest::keyClick(places, Qt::Key_Return);
        }
        QTest::qWait(100);
        EXPECT_FALSE(noBox.Answered()) << noBox.Text().toStdString();
    }
    EXPECT_TRUE(window.findChild<QPushButton*>(QStringLiteral("PlayButton"))->isEnabled());
    EXPECT_TRUE(window.findChild<QPushButton*>(QStringLiteral("OpenFolderButton"))->isEnabled());

    if (!QFileInfo::exists(manager::QuizProgram())) {
        // Beside the tests there is no quiz: the only box says so.
        NextBoxAnswer ok(QStringLiteral("OK"));
        QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("PlayButton")), Qt::LeftButton);
        ASSERT_TRUE(ok.Answered());
        EXPECT_TRUE(ok.Text().startsWith(QStringLiteral("Kvíz se nepodařilo spustit"))) << ok.Text().toStdString();
    }
    EXPECT_EQ(folder.Bytes(0), own);
    EXPECT_FALSE(QFileInfo::exists(folder.PlacePath(3)));
}
