// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the benchmarks share: photographs with a photograph's detail made at
// the start, the times of the runs by name, and the closing comparison lines.

#include <QString>

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class QTemporaryDir;

namespace zelanor::bench {

// Writes a JPEG of `width` x `height` into `dir` as `name` and prints its
// size and bits a pixel; returns its path.
QString MakePhoto(const QTemporaryDir& dir, const char* name, int width, int height, bool progressive, unsigned seed);

// Keeps each run's time per iteration, in milliseconds, by name.
class CollectingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    std::map<std::string, double> milliseconds;
};

// A field of /proc/self/status in kilobytes, such as "VmHWM:"; -1 when absent.
long StatusKilobytes(const char* field);

// `<name>: project <p> <unit>, naive <n> <unit>, ratio <p / n>`
void PrintComparison(const char* name, double project, double naive, const char* unit);

} // namespace zelanor::bench
