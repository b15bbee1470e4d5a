// SPDX-License-Identifier: GPL-3.0-or-later

// Putting a phone's photograph into a place of the teacher's folder against
// the plain road: a full decode through QImageReader turned by its EXIF
// orientation, a smooth QImage::scaled to the long edge's limit, its colours
// turned into sRGB when the photo names another profile, and QImageWriter's
// JPEG at quality 90.
//
// A phone's 12 MP HEIC is measured against the same photograph as a JPEG,
// both put in by the program's road.
//
// Usage: photos_bench [--part=jpeg|heic] [--turns=N]
// A part named runs alone: the 48 MP JPEG roads or the HEIC against the JPEG.
// The photograph, 48 MP with EXIF orientation 6 as a phone held upright
// stores it, is made at start in a temporary folder, and the same in Display
// P3 as an iPhone writes it; the 12 MP one as a JPEG and, with Debian's
// heif-enc (libheif-examples), as an iPhone's HEIC of tiles. Both roads run by turns
// (5 turns each unless told); the peak memory of one put is measured in
// fresh processes.

#include "BenchSupport.h"
#include "folder/PhotoWriter.h"
#include "intake/PhotoSource.h"
#include "picture/MemorySettings.h"
#include "tools/fixtures/JpegFixtures.h"

#include <QColorSpace>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QDir>
#include <QImageReader>
#include <QImageWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <string>

namespace {

using namespace zelanor;

constexpr PicturePlace kPlace{Slot::Centre, 3};
// heif-enc's quality for the HEIC, which gives it about the size of an
// iPhone's 12 MP photograph (1.5 to 2.5 MB).
constexpr int kHeicQuality = 40;

bool ProjectPut(const QString& photo, const QString& folder)
{
    const photos::PutResult result = photos::PutPhotoFile(folder, kPlace, photo);
    if (!result.ok())
        std::fprintf(stderr, "%s\n", qPrintable(result.error));
    return result.ok();
}

bool NaivePut(const QString& photo, const QString& folder)
{
    QImageReader reader(photo);
    reader.setAutoTransform(true);
    const QImage full = reader.read();
    QImage shrunk = full.scaled(photos::kMaxLongEdge, photos::kMaxLongEdge, Qt::KeepAspectRatio,
                                Qt::SmoothTransformation);
    if (shrunk.colorSpace().isValid())
        shrunk.convertToColorSpace(QColorSpace::SRgb);
    QDir().mkpath(folder + QStringLiteral("/obr/0"));
    QImageWriter writer(folder + QStringLiteral("/obr/0/3.jpg"), "jpg");
    writer.setQuality(90);
    return writer.write(shrunk);
}

using Road = bool (*)(const QString&, const QString&);

Road RoadNamed(const std::string& name)
{
    return name == "project" ? ProjectPut : NaivePut;
}

// In a fresh process: the growth of the resident set's peak while one photo
// is put in, after a small one has brought in every library the road uses.
int MeasurePeak(const std::string& road, const QString& photo, const QString& warmUp, const QString& folder)
{
    // The picture manager makes the quiz's allocator settings at start-up;
    // the plain road is a plain Qt program.
    if (road == "project")
        picture::ApplyProcessMemorySettings();
    const Road put = RoadNamed(road);
    put(warmUp, folder);
    const long before = bench::ResetPeak();
    return bench::PrintPeakGrowth(before, put(photo, folder));
}

bool Ran(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(300000) && process.exitStatus() == QProcess::NormalExit
           && process.exitCode() == 0;
}

// The JPEG at `jpeg` as an iPhone stores its photographs: HEVC tiles of
// 512 x 512 joined by a grid (heif-enc, then tools/fixtures/heif-grid.py);
// empty without heif-enc or Python.
QString MakeHeic(const QTemporaryDir& dir, const QString& jpeg)
{
    const QString encoder = QStandardPaths::findExecutable(QStringLiteral("heif-enc"));
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (encoder.isEmpty() || python.isEmpty())
        return {};
    constexpr int kTile = 512;
    const QImage photo(jpeg);
    const int columns = (photo.width() + kTile - 1) / kTile;
    const int rows = (photo.height() + kTile - 1) / kTile;
    // An iPhone's chroma: 4:2:0.
    QStringList arguments = {QStringLiteral("-q"), QStringLiteral("%1").arg(kHeicQuality), QStringLiteral("-p"),
                             QStringLiteral("chroma=420"), QStringLiteral("-o"),
                             dir.filePath(QStringLiteral("tiles.heic"))};
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const QString tile = dir.filePath(QStringLiteral("tile-%1-%2.png").arg(row).arg(column));
            if (!photo.copy(column * kTile, row * kTile, kTile, kTile).save(tile))
                return {};
            arguments << tile;
        }
    }
    const QString heic = dir.filePath(QStringLiteral("12mp-phone.heic"));
    if (!Ran(encoder, arguments)
        || !Ran(python, {QStringLiteral(ZELANOR_HEIF_GRID), QStringLiteral("--grid"),
                         QStringLiteral("%1x%2").arg(columns).arg(rows), QStringLiteral("--size"),
                         QStringLiteral("%1x%2").arg(photo.width()).arg(photo.height()), arguments[5], heic}))
        return {};
    std::printf("12mp-phone.heic: %d x %d in %d x %d tiles, %.2f bits a pixel\n", photo.width(), photo.height(),
                columns, rows, 8.0 * double(QFileInfo(heic).size()) / (double(photo.width()) * photo.height()));
    return heic;
}

using PeakInFreshProcess = std::function<double(const char* road, const QString& photo, const QString& folder)>;

// A 48 MP phone photo, plain and in Display P3, put in by both roads.
void CompareJpegRoads(const QTemporaryDir& dir, int turns, const QString& projectFolder,
                      const PeakInFreshProcess& peak)
{
    const QString photo = bench::MakePhoto(dir, "48mp-phone.jpg", 8000, 6000, false, 4, 6);
    const QString p3Photo = dir.filePath(QStringLiteral("48mp-phone-p3.jpg"));
    QFile plain(photo);
    if (!plain.open(QIODevice::ReadOnly)
        || !fixtures::WriteFile(p3Photo, fixtures::WithIccProfile(plain.readAll(),
                                                                  QColorSpace(QColorSpace::DisplayP3).iccProfile())))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(p3Photo));
    const QString naiveFolder = dir.filePath(QStringLiteral("naive"));

    std::printf("\n");
    bench::CompareByTurns(
        "photo put in: one 48 MP phone photo (read, turn, shrink, encode, write)", turns,
        [&] { return bench::Milliseconds([&] { ProjectPut(photo, projectFolder); }); },
        [&] { return bench::Milliseconds([&] { NaivePut(photo, naiveFolder); }); });
    bench::CompareByTurns(
        "photo put in: the same in Display P3 (read, turn, shrink, convert to sRGB, encode, write)", turns,
        [&] { return bench::Milliseconds([&] { ProjectPut(p3Photo, projectFolder); }); },
        [&] { return bench::Milliseconds([&] { NaivePut(p3Photo, naiveFolder); }); });
    bench::CompareByTurns("peak memory of one 48 MP phone photo put in", 3,
                          [&] { return peak("project", photo, projectFolder); },
                          [&] { return peak("naive", photo, naiveFolder); }, "MB");
    bench::CompareByTurns("peak memory of the same in Display P3", 3,
                          [&] { return peak("project", p3Photo, projectFolder); },
                          [&] { return peak("naive", p3Photo, naiveFolder); }, "MB");
}

// A 12 MP phone photo as an iPhone's HEIC against the same as a JPEG, both
// put in by the program's road.
void CompareHeicWithJpeg(const QTemporaryDir& dir, int turns, const QString& projectFolder,
                         const PeakInFreshProcess& peak)
{
    // Upright, as a phone's HEIC stores it (its turn is in the file's own boxes).
    const QString jpeg12 = bench::MakePhoto(dir, "12mp-phone.jpg", 4032, 3024, false, 6, 0);
    const QString heic12 = MakeHeic(dir, jpeg12);
    if (heic12.isEmpty()) {
        std::printf("HEIC put in: left out, heif-enc (libheif-examples) or python3 cannot make the photo here\n");
        return;
    }
    const QString jpegFolder = dir.filePath(QStringLiteral("jpeg"));
    bench::CompareByTurns(
        "HEIC put in: one 12 MP phone photo as HEIC (naive: the same photo as a JPEG)", turns,
        [&] { return bench::Milliseconds([&] { ProjectPut(heic12, projectFolder); }); },
        [&] { return bench::Milliseconds([&] { ProjectPut(jpeg12, jpegFolder); }); });
    bench::CompareByTurns("peak memory of one 12 MP HEIC put in (naive: the JPEG)", 3,
                          [&] { return peak("project", heic12, projectFolder); },
                          [&] { return peak("project", jpeg12, jpegFolder); }, "MB");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QImageReader::setAllocationLimit(0);  // the plain road decodes 48 MP in full
    if (argc == 6 && std::string(argv[1]) == "--peak-memory") {
        return MeasurePeak(argv[2], QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]),
                           QString::fromLocal8Bit(argv[5]));
    }
    // First, as the program makes them at start-up: the photographs made
    // here would otherwise leave a heap the program never has.
    picture::ApplyProcessMemorySettings();
    const std::string part = bench::PartOption(argc, argv);
    const int turns = bench::TurnsOption(argc, argv, 5);

    const QTemporaryDir dir;
    const QString warmUp = bench::MakePhoto(dir, "small-phone.jpg", 640, 480, false, 5, 6);
    const QString projectFolder = dir.filePath(QStringLiteral("project"));
    const auto peak = [&](const char* road, const QString& put, const QString& folder) {
        return bench::PeakMegabytesInFreshProcess(
            {QStringLiteral("--peak-memory"), QString::fromLatin1(road), put, warmUp, folder});
    };
    if (part.empty() || part == "jpeg")
        CompareJpegRoads(dir, turns, projectFolder, peak);
    if (part.empty() || part == "heic")
        CompareHeicWithJpeg(dir, turns, projectFolder, peak);
    return 0;
}
