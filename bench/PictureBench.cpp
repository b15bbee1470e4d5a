// SPDX-License-Identifier: GPL-3.0-or-later

// Loading photographs for the quiz's views against the plain road of a full
// decode through QImageReader followed by a smooth QImage::scaled.
//
// Usage: picture_bench [--turns=N]
// The photographs are made at start in a temporary folder. Each comparison
// runs both roads by turns (11 turns each unless told) and prints their
// medians, the ratio and its spread; the peak memory of a 48 MP load is
// measured in fresh processes. One question's three photographs are also
// loaded the way the quiz window loads them cold, decoded together on every
// core, against the same on one core.

#include "BenchSupport.h"
#include "picture/MemorySettings.h"
#include "picture/PictureCache.h"
#include "picture/PictureLoader.h"

#include <QCoreApplication>
#include <QImageReader>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace zelanor;
using picture::DrawTarget;
using picture::Scaling;
using bench::CompareByTurns;
using bench::MakePhoto;
using bench::StatusKilobytes;

constexpr picture::ViewFit kViewFit{Scaling::Proportional, true};
const QSize kQuestionViews[] = {{393, 480}, {341, 476}, {315, 323}};
const QSize kScreen(1920, 1080);

struct Photos {
    QString baseline12;
    QString progressive12;
    QString baselineOther12;
    QString baseline48;
};

Photos gPhotos;

QImage ProjectLoad(const QString& path, QSize view)
{
    return picture::LoadPictureFile(path, DrawTarget{view, kViewFit}).picture.pixels;
}

QImage NaiveLoad(const QString& path, QSize view)
{
    QImageReader reader(path);
    const QImage full = reader.read();
    const QSize drawn = picture::DrawnRect(full.size(), view, kViewFit).size();
    return full.scaled(drawn, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

using Loader = QImage (*)(const QString&, QSize);

// One question's three photographs loaded one after the other.
double OneQuestion(Loader load)
{
    const QString photos[] = {gPhotos.baseline12, gPhotos.progressive12, gPhotos.baselineOther12};
    return bench::Milliseconds([&] {
        for (int i = 0; i < 3; ++i)
            benchmark::DoNotOptimize(load(photos[i], kQuestionViews[i]));
    });
}

// The quiz window's cold road: the question's pictures handed to the cache
// to decode together, then loaded one after the other.
double OneQuestionTogether(picture::PictureCache& cache)
{
    const QString photos[] = {gPhotos.baseline12, gPhotos.progressive12, gPhotos.baselineOther12};
    cache.Clear();
    return bench::Milliseconds([&] {
        std::vector<picture::PictureCache::Request> question;
        for (int i = 0; i < 3; ++i)
            question.push_back({photos[i], DrawTarget{kQuestionViews[i], kViewFit}});
        cache.DecodeSoon(question);
        for (const auto& request : question)
            benchmark::DoNotOptimize(cache.Load(request.path, request.target));
    });
}

double Enlarged(Loader load, const QString& path)
{
    return bench::Milliseconds([&] { benchmark::DoNotOptimize(load(path, kScreen)); });
}

// In a fresh process: the growth of the resident set's peak while one 48 MP
// photograph loads for the full-screen view, after a small load has brought
// in every library the road uses.
int MeasurePeak(const char* road, const char* path, const char* warmUpPath)
{
    const bool project = std::string(road) == "project";
    // The program makes its allocator settings at start-up; the plain road
    // is a plain Qt program.
    if (project)
        picture::ApplyProcessMemorySettings();
    const Loader load = project ? ProjectLoad : NaiveLoad;
    benchmark::DoNotOptimize(load(QString::fromLocal8Bit(warmUpPath), kScreen));
    const long before = bench::ResetPeak();
    const QImage pixels = load(QString::fromLocal8Bit(path), kScreen);
    return bench::PrintPeakGrowth(before, !pixels.isNull());
}

double PeakMegabytes(const char* road, const QString& path, const QString& warmUpPath)
{
    return bench::PeakMegabytesInFreshProcess({QStringLiteral("--peak-memory"), QString::fromLatin1(road), path, warmUpPath});
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QImageReader::setAllocationLimit(0);  // the plain road decodes 48 MP in full
    if (argc == 5 && std::string(argv[1]) == "--peak-memory")
        return MeasurePeak(argv[2], argv[3], argv[4]);
    // First, as the program makes them at start-up: the photographs made
    // here would otherwise leave a heap the program never has.
    picture::ApplyProcessMemorySettings();
    const int turns = bench::TurnsOption(argc, argv, 11);

    const QTemporaryDir dir;
    gPhotos.baseline12 = MakePhoto(dir, "12mp-baseline.jpg", 4000, 3000, false, 1);
    gPhotos.progressive12 = MakePhoto(dir, "12mp-progressive.jpg", 4000, 3000, true, 2);
    gPhotos.baselineOther12 = MakePhoto(dir, "12mp-baseline-2.jpg", 4000, 3000, false, 3);
    gPhotos.baseline48 = MakePhoto(dir, "48mp-baseline.jpg", 8000, 6000, false, 4);
    const QString warmUp = MakePhoto(dir, "small.jpg", 640, 480, false, 5);

    std::printf("\n");
    CompareByTurns("one question, three 12 MP photos into the three views", turns,
                   [] { return OneQuestion(ProjectLoad); }, [] { return OneQuestion(NaiveLoad); });
    const std::pair<const char*, const QString*> enlargements[] = {
        {"enlarged picture at 1920 x 1080 from 12 MP", &gPhotos.baseline12},
        {"enlarged picture at 1920 x 1080 from 12 MP progressive", &gPhotos.progressive12},
        {"enlarged picture at 1920 x 1080 from 48 MP", &gPhotos.baseline48},
    };
    for (const auto& [name, path] : enlargements) {
        CompareByTurns(name, turns, [path] { return Enlarged(ProjectLoad, *path); },
                       [path] { return Enlarged(NaiveLoad, *path); });
    }
    picture::PictureCache cache;
    const std::string together = "one question, three 12 MP photos decoded together on "
        + std::to_string(QThread::idealThreadCount()) + " cores (against one core)";
    CompareByTurns(together.c_str(), turns, [&cache] { return OneQuestionTogether(cache); },
                   [] { return OneQuestion(ProjectLoad); });
    CompareByTurns("peak memory of a 48 MP load for the full screen", 3,
                   [&] { return PeakMegabytes("project", gPhotos.baseline48, warmUp); },
                   [&] { return PeakMegabytes("naive", gPhotos.baseline48, warmUp); }, "MB");
    return 0;
}
