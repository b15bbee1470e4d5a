// SPDX-License-Identifier: GPL-3.0-or-later

// Putting a photo set of thirty photographs of 3840 pixels into a teacher's
// folder of demo drawings against the plain road: each entry unzipped in
// turn, read with QImageReader and written with QImageWriter into its place.
//
// Usage: photoset_bench [--turns=N]
// The photographs and the set are made at start in a temporary folder; both
// roads run by turns (5 turns each unless told), each turn into a fresh
// folder made outside the time measured.

#include "BenchSupport.h"
#include "folder/TeacherFolder.h"
#include "sets/PhotoSet.h"
#include "picture/MemorySettings.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

#include <zip.h>

namespace {

using namespace zelanor;

bool ProjectImport(const QString& set, const QString& folder)
{
    const QString error = photos::ImportSetFile(set, folder);
    if (!error.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(error));
    return error.isEmpty();
}

bool NaiveImport(const QString& set, const QString& folder)
{
    zip_t* archive = zip_open(QFile::encodeName(set).constData(), ZIP_RDONLY, nullptr);
    if (!archive)
        return false;
    bool ok = true;
    for (zip_int64_t index = 0; index < zip_get_num_entries(archive, 0); ++index) {
        zip_stat_t stat;
        zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &stat);
        const QString name = QString::fromUtf8(stat.name);
        if (!name.endsWith(QStringLiteral(".jpg")))
            continue;
        QByteArray bytes(static_cast<qsizetype>(stat.size), Qt::Uninitialized);
        zip_file_t* entry = zip_fopen_index(archive, static_cast<zip_uint64_t>(index), 0);
        ok = ok && entry && zip_fread(entry, bytes.data(), stat.size) == static_cast<zip_int64_t>(stat.size);
        if (entry)
            zip_fclose(entry);
        QBuffer buffer(&bytes);
        QImageReader reader(&buffer);
        reader.setAutoTransform(true);
        QImageWriter writer(folder + u'/' + name, "jpg");
        writer.setQuality(90);
        ok = ok && writer.write(reader.read());
    }
    zip_discard(archive);
    return ok;
}

// A turn: a fresh folder of demo drawings, then the import timed.
double Turn(bool (*import)(const QString&, const QString&), const QString& set, const QString& folder)
{
    QDir(folder).removeRecursively();
    photos::PrepareTeacherFolder(folder);
    return bench::Milliseconds([&] {
        if (!import(set, folder))
            std::fprintf(stderr, "import failed\n");
    });
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    // First, as the program makes them at start-up: the photographs made
    // here would otherwise leave a heap the program never has.
    picture::ApplyProcessMemorySettings();
    const int turns = bench::TurnsOption(argc, argv, 5);

    const QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("učitel"));
    photos::PrepareTeacherFolder(source);
    unsigned seed = 10;
    for (const PicturePlace& place : PicturePlaces) {
        const QString name = QStringLiteral("%1-%2.jpg").arg(static_cast<int>(place.slot)).arg(place.species);
        const QString photo = bench::MakePhoto(dir, qPrintable(name), 3840, 2880, false, seed++);
        QFile::remove(photos::PlaceFile(source, place));
        QFile::rename(photo, photos::PlaceFile(source, place));
    }
    const QString set = dir.filePath(QStringLiteral("třída.zelanor"));
    const QString error = photos::ExportSet(source, set);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }

    std::printf("\n");
    bench::CompareByTurns(
        "set import: thirty photos of 3840 px (unzip, check, write each into its place)", turns,
        [&] { return Turn(ProjectImport, set, dir.filePath(QStringLiteral("project"))); },
        [&] { return Turn(NaiveImport, set, dir.filePath(QStringLiteral("naive"))); });
    return 0;
}
