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
// Usage: photos_bench [--turns=N]
// The photograph, 48 MP with EXIF orientation 6 as a phone held upright
// stores it, is made at start in a temporary folder, and the same in Display
// P3 as an iPhone writes it; the 12 MP one as a JPEG and, with Debian's
// heif-enc (libheif-examples), as a HEIC. Both roads run by turns
// (5 turns each unless told); the peak memory of one put is measured in
// fresh processes.

#include "BenchSupport.h"
#include "photos/PhotoWriter.h"
#include "picture/MemorySettings.h"
#include "tools/fixtures/JpegFixtures.h"

#include <QColorSpace>
#include <QCoreApplication>
#include <QFile>
#include <QDir>
#include <QImageReader>
#include <QImageWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <string>

namespace {

using namespace zelanor;

constexpr PicturePlace kPlace{Slot::Centre, 3};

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

// The JPEG at `jpeg` as a phone's HEIC, through heif-enc; empty without it.
QString MakeHeic(const QTemporaryDir& dir, const QString& jpeg)
{
    const QString encoder = QStandardPaths::findExecutable(QStringLiteral("heif-enc"));
    if (encoder.isEmpty())
        return {};
    const QString heic = dir.filePath(QStringLiteral("12mp-phone.heic"));
    QProcess process;
    process.start(encoder, {QStringLiteral("-q"), QStringLiteral("90"), QStringLiteral("-o"), heic, jpeg});
    return process.waitForFinished(120000) && process.exitCode() == 0 ? heic : QString();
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
    const int turns = bench::TurnsOption(argc, argv, 5);

    const QTemporaryDir dir;
    const QString photo = bench::MakePhoto(dir, "48mp-phone.jpg", 8000, 6000, false, 4, 6);
    const QString warmUp = bench::MakePhoto(dir, "small-phone.jpg", 640, 480, false, 5, 6);
    const QString p3Photo = dir.filePath(QStringLiteral("48mp-phone-p3.jpg"));
    QFile plain(photo);
    if (!plain.open(QIODevice::ReadOnly)
        || !fixtures::WriteFile(p3Photo, fixtures::WithIccProfile(plain.readAll(),
                                                                  QColorSpace(QColorSpace::DisplayP3).iccProfile())))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(p3Photo));
    const QString projectFolder = dir.filePath(QStringLiteral("project"));
    const QString naiveFolder = dir.filePath(QStringLiteral("naive"));
    picture::ApplyProcessMemorySettings();

    std::printf("\n");
    bench::CompareByTurns(
        "photo put in: one 48 MP phone photo (read, turn, shrink, encode, write)", turns,
        [&] { return bench::Milliseconds([&] { ProjectPut(photo, projectFolder); }); },
        [&] { return bench::Milliseconds([&] { NaivePut(photo, naiveFolder); }); });
    bench::CompareByTurns(
        "photo put in: the same in Display P3 (read, turn, shrink, convert to sRGB, encode, write)", turns,
        [&] { return bench::Milliseconds([&] { ProjectPut(p3Photo, projectFolder); }); },
        [&] { return bench::Milliseconds([&] { NaivePut(p3Photo, naiveFolder); }); });
    const auto peak = [&](const char* road, const QString& put, const QString& folder) {
        return bench::PeakMegabytesInFreshProcess(
            {QStringLiteral("--peak-memory"), QString::fromLatin1(road), put, warmUp, folder});
    };
    bench::CompareByTurns("peak memory of one 48 MP phone photo put in", 3,
                          [&] { return peak("project", photo, projectFolder); },
                          [&] { return peak("naive", photo, naiveFolder); }, "MB");
    bench::CompareByTurns("peak memory of the same in Display P3", 3,
                          [&] { return peak("project", p3Photo, projectFolder); },
                          [&] { return peak("naive", p3Photo, naiveFolder); }, "MB");

    // Upright, as a phone's HEIC stores it (its turn is in the file's own boxes).
    const QString jpeg12 = bench::MakePhoto(dir, "12mp-phone.jpg", 4032, 3024, false, 6, 0);
    const QString heic12 = MakeHeic(dir, jpeg12);
    if (heic12.isEmpty()) {
        std::printf("HEIC put in: left out, heif-enc (libheif-examples) cannot make the photo here\n");
        return 0;
    }
    const QString jpegFolder = dir.filePath(QStringLiteral("jpeg"));
    bench::CompareByTurns(
        "HEIC put in: one 12 MP phone photo as HEIC (naive: the same photo as a JPEG)", turns,
        [&] { return bench::Milliseconds([&] { ProjectPut(heic12, projectFolder); }); },
        [&] { return bench::Milliseconds([&] { ProjectPut(jpeg12, jpegFolder); }); });
    bench::CompareByTurns("peak memory of one 12 MP HEIC put in (naive: the JPEG)", 3,
                          [&] { return peak("project", heic12, projectFolder); },
                          [&] { return peak("project", jpeg12, jpegFolder); }, "MB");
    return 0;
}
