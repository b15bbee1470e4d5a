// SPDX-License-Identifier: GPL-3.0-or-later

// Loading photographs for the quiz's views against the plain road of a full
// decode through QImageReader followed by a smooth QImage::scaled.
//
// Usage: picture_bench [benchmark options]
// The photographs are made at start in a temporary folder. After the table
// one line per comparison gives both times and their ratio, and the peak
// memory of a 48 MP load, each measured in a fresh process. One question's
// three photographs are also loaded the way the quiz window loads them
// cold, decoded together on every core, against the same on one core.

#include "BenchSupport.h"
#include "picture/MemorySettings.h"
#include "picture/PictureCache.h"
#include "picture/PictureLoader.h"

#include <QCoreApplication>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace zelanor;
using picture::DrawTarget;
using picture::Scaling;
using bench::CollectingReporter;
using bench::MakePhoto;
using bench::PrintComparison;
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

void OneQuestion(benchmark::State& state, Loader load)
{
    const QString photos[] = {gPhotos.baseline12, gPhotos.progressive12, gPhotos.baselineOther12};
    for (auto _ : state) {
        for (int i = 0; i < 3; ++i)
            benchmark::DoNotOptimize(load(photos[i], kQuestionViews[i]));
    }
}

// The quiz window's cold road: the question's pictures handed to the cache
// to decode together, then loaded one after the other.
void OneQuestionTogether(benchmark::State& state)
{
    const QString photos[] = {gPhotos.baseline12, gPhotos.progressive12, gPhotos.baselineOther12};
    picture::PictureCache cache;
    for (auto _ : state) {
        std::vector<picture::PictureCache::Request> question;
        for (int i = 0; i < 3; ++i)
            question.push_back({photos[i], DrawTarget{kQuestionViews[i], kViewFit}});
        cache.DecodeSoon(question);
        for (const auto& request : question)
            benchmark::DoNotOptimize(cache.Load(request.path, request.target));
        state.PauseTiming();
        cache.Clear();
        state.ResumeTiming();
    }
}

void Enlarged(benchmark::State& state, Loader load, const QString* path)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(load(*path, kScreen));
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
    {
        std::ofstream clear("/proc/self/clear_refs");
        clear << "5";  // resets the peak to the present resident set
    }
    const long before = StatusKilobytes("VmRSS:");
    const QImage pixels = load(QString::fromLocal8Bit(path), kScreen);
    const long peak = StatusKilobytes("VmHWM:");
    std::printf("%ld\n", pixels.isNull() ? -1 : peak - before);
    return 0;
}

double PeakMegabytes(const char* road, const QString& path, const QString& warmUpPath)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return -1;
    const QByteArray file = QFile::encodeName(path);
    const QByteArray warmUp = QFile::encodeName(warmUpPath);
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        ::close(pipeEnds[0]);
        ::execl("/proc/self/exe", "picture_bench", "--peak-memory", road, file.constData(), warmUp.constData(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    char buffer[64] = {};
    const ssize_t length = ::read(pipeEnds[0], buffer, sizeof buffer - 1);
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (length <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return std::atof(buffer) / 1024.0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QImageReader::setAllocationLimit(0);  // the plain road decodes 48 MP in full
    if (argc == 5 && std::string(argv[1]) == "--peak-memory")
        return MeasurePeak(argv[2], argv[3], argv[4]);

    const QTemporaryDir dir;
    gPhotos.baseline12 = MakePhoto(dir, "12mp-baseline.jpg", 4000, 3000, false, 1);
    gPhotos.progressive12 = MakePhoto(dir, "12mp-progressive.jpg", 4000, 3000, true, 2);
    gPhotos.baselineOther12 = MakePhoto(dir, "12mp-baseline-2.jpg", 4000, 3000, false, 3);
    gPhotos.baseline48 = MakePhoto(dir, "48mp-baseline.jpg", 8000, 6000, false, 4);
    const QString warmUp = MakePhoto(dir, "small.jpg", 640, 480, false, 5);
    // As in the program, the allocator settings come after the start-up's
    // own allocations (here the photographs') and before the first decode:
    // the heap's trim threshold stays where those frees raised it, and the
    // decodes' times depend on it.
    picture::ApplyProcessMemorySettings();

    const std::pair<const char*, Loader> roads[] = {{"project", ProjectLoad}, {"naive", NaiveLoad}};
    for (const auto& [road, loader] : roads) {
        const std::string suffix = std::string("/") + road;
        benchmark::RegisterBenchmark(("OneQuestion" + suffix).c_str(), OneQuestion, loader)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("Enlarged12MP" + suffix).c_str(), Enlarged, loader, &gPhotos.baseline12)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Enlarged12MPProgressive" + suffix).c_str(), Enlarged, loader,
                                     &gPhotos.progressive12)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Enlarged48MP" + suffix).c_str(), Enlarged, loader, &gPhotos.baseline48)
            ->Unit(benchmark::kMillisecond);
    }

    benchmark::RegisterBenchmark("OneQuestion/together", OneQuestionTogether)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();

    benchmark::Initialize(&argc, argv);
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const std::pair<const char*, const char*> comparisons[] = {
        {"one question, three 12 MP photos into the three views", "OneQuestion/*/real_time"},
        {"enlarged picture at 1920 x 1080 from 12 MP", "Enlarged12MP"},
        {"enlarged picture at 1920 x 1080 from 12 MP progressive", "Enlarged12MPProgressive"},
        {"enlarged picture at 1920 x 1080 from 48 MP", "Enlarged48MP"},
    };
    std::printf("\n");
    // A name with a star stands for the run names with "project" or "naive"
    // in its place; one without gets them appended.
    const auto runName = [](std::string name, const char* road) {
        const auto star = name.find('*');
        return star == std::string::npos ? name + "/" + road : name.replace(star, 1, road);
    };
    for (const auto& [name, benchmarkName] : comparisons) {
        const auto project = reporter.milliseconds.find(runName(benchmarkName, "project"));
        const auto naive = reporter.milliseconds.find(runName(benchmarkName, "naive"));
        if (project != reporter.milliseconds.end() && naive != reporter.milliseconds.end())
            PrintComparison(name, project->second, naive->second, "ms");
    }
    const auto together = reporter.milliseconds.find("OneQuestion/together/real_time");
    const auto oneCore = reporter.milliseconds.find("OneQuestion/project/real_time");
    if (together != reporter.milliseconds.end() && oneCore != reporter.milliseconds.end()) {
        std::printf("one question, three 12 MP photos decoded together on %d cores: %.2f ms, on one core %.2f ms, "
                    "ratio %.3f\n",
                    QThread::idealThreadCount(), together->second, oneCore->second, together->second / oneCore->second);
    }
    PrintComparison("peak memory of a 48 MP load for the full screen",
                    PeakMegabytes("project", gPhotos.baseline48, warmUp),
                    PeakMegabytes("naive", gPhotos.baseline48, warmUp), "MB");
    return 0;
}
