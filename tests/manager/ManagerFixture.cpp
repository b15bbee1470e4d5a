// SPDX-License-Identifier: GPL-3.0-or-later

#include "manager/ManagerFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QMessageBox>
#include <QTest>
#include <QTreeWidget>

using namespace zelanor;

// Gives the window tests a prepared picture folder, a means of answering modal boxes and a manager
// running over that folder. The window fixture first makes three places differ from the demo
// drawings, then starts the program and waits until it has read them, so a test begins from known
// states. NextBoxAnswer works from a timer, because a modal box holds up the test's own code while
// its event loop goes on running.
TeacherFolder::TeacherFolder()
    : dir_(QDir::tempPath() + QStringLiteral("/učitelka Jana-XXXXXX"))
{
    EXPECT_TRUE(photos::PrepareTeacherFolder(Path()).isEmpty());
}

QString TeacherFolder::PlacePath(int index) const
{
    return photos::PlaceFile(Path(), PicturePlaces.at(static_cast<std::size_t>(index)));
}

QString TeacherFolder::MakePhoto(const QString& name, QColor colour) const
{
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = dir_.filePath(name);
    EXPECT_TRUE(image.save(path, "JPEG"));
    return path;
}

void TeacherFolder::PutOwnPhoto(int index, QColor colour) const
{
    // QFile::copy does not overwrite, so the place is cleared first. The result is not checked, as
    // the place may be empty already.
    QFile::remove(PlacePath(index));
    EXPECT_TRUE(QFile::copy(MakePhoto(QStringLiteral("vlastní.jpg"), colour), PlacePath(index)));
}

void TeacherFolder::Remove(int index) const
{
    EXPECT_TRUE(QFile::remove(PlacePath(index)));
}

void TeacherFolder::Spoil(int index) const
{
    QFile file(PlacePath(index));
    // The file stays but no longer begins as a JPEG, which makes the place unusable rather than
    // missing.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("Tolice\n");
}

QByteArray TeacherFolder::Bytes(int index) const
{
    QFile file(PlacePath(index));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Create it before the action that opens the box: that call may return only once the box is
// closed, and until then just the timer can reach it.
NextBoxAnswer::NextBoxAnswer(QString answer)
    : answer_(std::move(answer))
{
    connect(&timer_, &QTimer::timeout, this, &NextBoxAnswer::Look);
    timer_.start(10);
}

void NextBoxAnswer::Look()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
        // The dialog leaves its file name field as it is while the field has
        // the focus, which it gets once the dialog is activated: sooner or
        // later than this look, as the computer is busy.
        if (QWidget* focused = dialog->focusWidget())
            focused->clearFocus();
        dialog->selectFile(answer_);
        // Through QDialog, whose accept() is public; the file dialog's own runs.
        static_cast<QDialog*>(dialog)->accept();
    } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        // Read before the click, which closes the box.
        text_ = box->text();
        for (QAbstractButton* button : box->buttons()) {
            // Button texts can carry the mark of a keyboard shortcut, so "&Ano" has to match
            // "Ano".
            if (button->text().remove(QLatin1Char('&')) == answer_)
                button->click();
        }
    } else {
        // No box yet: the timer keeps running and looks again at its next tick.
        return;
    }
    answered_ = true;
    timer_.stop();
}

ManagerWindowTest::ManagerWindowTest()
{
    folder.PutOwnPhoto(0, Qt::red);
    folder.Remove(3);
    folder.Spoil(4);
    program = std::make_unique<manager::ManagerProgram>(folder.Path());
    Window().show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&Window()));
    EXPECT_TRUE(WaitUntilSettled());
}

QTreeWidgetItem* ManagerWindowTest::Row(int index)
{
    auto* places = Find<QTreeWidget>("Places");
    for (QTreeWidgetItemIterator it(places); *it; ++it) {
        // Headings have no flags. One without a number would read as 0 and be taken for place 0 if
        // the flags were not checked.
        if ((*it)->data(0, Qt::UserRole).toInt() == index && (*it)->flags() != Qt::NoItemFlags)
            return *it;
    }
    return nullptr;
}

QString ManagerWindowTest::State(int index)
{
    // An unusable place has its error on a second line, which is cut off here. The index must have
    // a row.
    return Row(index)->text(3).section(QLatin1Char('\n'), 0, 0);
}

bool ManagerWindowTest::WaitUntilSettled()
{
    return QTest::qWaitFor([this] { return !program->Busy(); }, 10000);
}
