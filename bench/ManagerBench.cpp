// SPDX-License-Identifier: GPL-3.0-or-later

// The picture manager opened offscreen on a teacher's folder of thirty 12 MP
// photographs, from its construction until every place's thumbnail is shown,
// against the naive Qt way to the same thumbnails: each photograph read whole
// with QImageReader and scaled down smoothly, one after another.
//
// Usage: manager_bench [--turns=N]   (15 turns of each unless told)
// Three photographs are made at start and copied to the thirty places.

#include "BenchSupport.h"
#include "folder/TeacherFolder.h"
#include "manager/ManagerProgram.h"
#include "picture/MemorySettings.h"
#include "quiz/PicturePlaces.h"

#include <QApplication>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

using namespace zelanor;

double OpenManager(const QString& folder)
{
    return bench::Milliseconds([&folder] {
        manager::ManagerProgram program(folder);
        program.Window().show();
        if (!QTest::qWaitFor([&program] { return !program.Busy(); }, 60000))
            std::fprintf(stderr, "the thumbnails did not all come\n");
        program.Window().repaint();
    });
}

double NaiveThumbnails(const QString& folder, QSize size)
{
    return bench::Milliseconds([&folder, size] {
        for (const PicturePlace& place : PicturePlaces) {
            QImageReader reader(photos::PlaceFile(folder, place));
            const QImage thumbnail = reader.read().scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            if (thumbnail.isNull())
                std::fprintf(stderr, "%s\n", qPrintable(reader.errorString()));
        }
    });
}

} // namespace

int main(int argc, char** argv)
{
    qInstallMessageHandler(bench::QuietOffscreen);
    const int turns = bench::TurnsOption(argc, argv, 15);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    manager::SetUpManagerApplication();
    // First, as the program makes them at start-up: the photographs made
    // here would otherwise leave a heap the program never has.
    picture::ApplyProcessMemorySettings();

    const QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Zelanor"));
    if (!bench::MakeFolderOfPhotos(dir, folder))
        return 1;
    const QSize size = manager::ManagerWindow(folder).ThumbnailSize();
    std::printf("\n");
    bench::CompareByTurns("thumbnails: opening the manager on 30 photos of 12 megapixels until every thumbnail shows",
                          turns, [&folder] { return OpenManager(folder); },
                          [&folder, size] { return NaiveThumbnails(folder, size); });
    return 0;
}
