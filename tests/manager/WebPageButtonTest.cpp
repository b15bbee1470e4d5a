// SPDX-License-Identifier: GPL-3.0-or-later

// "Uložit jako webovou stránku…": a picture the quiz could not show is
// named and no page written; otherwise the page's size is told first, then
// the file dialog asks where, and the page is there.

#include "manager/ManagerFixture.h"
#include "folder/TeacherFolder.h"
#include "webpage/PageWriter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace zelanor;

namespace {

// Answers the boxes and the file dialog as they come, one after another:
// each box by the first of its buttons named in `buttons`, the file dialog
// with `file`; keeps every box's text.
class Answers final : public QObject {
public:
    Answers(QStringList buttons, QString file)
        : buttons_(std::move(buttons))
        , file_(std::move(file))
    {
        connect(&timer_, &QTimer::timeout, this, &Answers::Look);
        timer_.start(10);
    }
    QStringList texts;
    bool fileGiven = false;

private:
    void Look()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            // The dialog leaves a name field that has the focus as it is.
            if (QWidget* focused = dialog->focusWidget())
                focused->clearFocus();
            dialog->selectFile(file_);
            fileGiven = true;
            static_cast<QDialog*>(dialog)->accept();
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            for (QAbstractButton* button : box->buttons()) {
                if (buttons_.contains(button->text().remove(QLatin1Char('&')))) {
                    texts << box->text();
                    button->click();
                    return;
                }
            }
        }
    }

    QStringList buttons_;
    QString file_;
    QTimer timer_;
};

} // namespace

TEST_F(ManagerWindowTest, TheWebPageButtonNamesAPictureTheQuizCannotShowThenTellsTheSizeAndSaves)
{
    const QString page = QFileInfo(folder.Path()).dir().filePath(QStringLiteral("kvíz pro žáky"));
    const QString unusable = QDir::toNativeSeparators(photos::PlaceFile(folder.Path(), PicturePlaces.at(4)));
    {
        Answers answers({QStringLiteral("OK")}, page);
        QTest::mouseClick(Find<QPushButton>("WebPageButton"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&answers] { return !answers.texts.isEmpty(); }, 30000));
        EXPECT_TRUE(answers.texts.front().contains(unusable)) << answers.texts.front().toStdString();
        EXPECT_FALSE(answers.fileGiven);
    }
    ASSERT_TRUE(WaitUntilSettled());
    EXPECT_TRUE(Find<QPushButton>("WebPageButton")->isEnabled());

    folder.PutOwnPhoto(4, Qt::green);
    Answers answers({QStringLiteral("Uložit…"), QStringLiteral("OK")}, page);
    QTest::mouseClick(Find<QPushButton>("WebPageButton"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&answers] { return answers.texts.size() == 2; }, 30000));
    const QFileInfo saved(page + QStringLiteral(".html"));
    ASSERT_TRUE(saved.exists());
    const QString size = web::PageSizeText(saved.size());
    EXPECT_TRUE(answers.texts.at(0).contains(QStringLiteral("bude mít ") + size)) << answers.texts.at(0).toStdString();
    EXPECT_FALSE(answers.texts.at(0).contains(QStringLiteral("e-mailem"))) << "a small page goes by e-mail";
    EXPECT_TRUE(answers.texts.at(1).contains(QDir::toNativeSeparators(saved.filePath())))
        << answers.texts.at(1).toStdString();
}
