// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A teacher's picture folder in a temporary folder, a folder of photographs
// to put in beside it, and what the tests look at in them.

#include "folder/TeacherFolder.h"
#include "picture/PictureFileFixture.h"
#include "tools/fixtures/JpegFixtures.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <ostream>

#include <gtest/gtest.h>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace zelanor::photos {

inline const PicturePlace kCentre3{Slot::Centre, 3};

// Public, since the tables' rows set up their cases through it.
class TeacherFolderTest : public ::testing::Test {
public:
    QString folder() const { return root_.filePath(QStringLiteral("Zelanor")); }
    QString SourcePath(const QString& name) const { return root_.filePath(QStringLiteral("fotky/") + name); }

    void SetUp() override
    {
        ASSERT_TRUE(root_.isValid());
        ASSERT_TRUE(QDir(root_.path()).mkpath(QStringLiteral("fotky")));
        ASSERT_TRUE(QDir(root_.path()).mkpath(QStringLiteral("Zelanor/obr/0")));
    }

    QString Source(const QString& name, const QByteArray& bytes) const
    {
        const QString path = SourcePath(name);
        EXPECT_TRUE(fixtures::WriteFile(path, bytes));
        return path;
    }

    void Place(PicturePlace place, const QByteArray& bytes) const
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(PlaceFile(folder(), place)).path()));
        ASSERT_TRUE(fixtures::WriteFile(PlaceFile(folder(), place), bytes));
    }

    // Every file under the teacher's folder with its content.
    QMap<QString, QByteArray> FolderFiles() const
    {
        QMap<QString, QByteArray> files;
        QDirIterator it(folder(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            files.insert(QDir(folder()).relativeFilePath(path), ReadBytes(path));
        }
        return files;
    }

    static QByteArray ReadBytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir root_;
};

// A teacher's photograph of its own, unlike any other.
inline QByteArray OwnPhoto(unsigned seed = 7, int width = 320, int height = 240)
{
    return fixtures::WritePhotoLikeJpeg(width, height, false, seed);
}

} // namespace zelanor::photos
