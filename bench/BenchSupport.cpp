// SPDX-License-Identifier: GPL-3.0-or-later

#include "BenchSupport.h"

#include "tools/fixtures/JpegFixtures.h"

#include <QTemporaryDir>

#include <cstdio>
#include <fstream>

namespace zelanor::bench {

QString MakePhoto(const QTemporaryDir& dir, const char* name, int width, int height, bool progressive, unsigned seed)
{
    const QByteArray bytes = fixtures::WritePhotoLikeJpeg(width, height, progressive, seed);
    const QString path = dir.filePath(QString::fromLatin1(name));
    if (!fixtures::WriteFile(path, bytes))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    std::printf("%s: %d x %d, %.2f bits a pixel\n", name, width, height,
                8.0 * double(bytes.size()) / (double(width) * height));
    return path;
}

void CollectingReporter::ReportRuns(const std::vector<Run>& runs)
{
    for (const Run& run : runs) {
        if (run.run_type == Run::RT_Iteration)
            milliseconds[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
}

long StatusKilobytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(std::string(field).size()));
    }
    return -1;
}

void PrintComparison(const char* name, double project, double naive, const char* unit)
{
    std::printf("%s: project %.2f %s, naive %.2f %s, ratio %.3f\n", name, project, unit, naive, unit, project / naive);
}

} // namespace zelanor::bench
