// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the benchmarks share: photographs with a photograph's detail made at
// the start, and the comparison of the project's road with the naive one by
// turns, which ends each benchmark.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <string>

class QTemporaryDir;

namespace zelanor::bench {

// Writes a JPEG of `width` x `height` into `dir` as `name`, with an EXIF
// orientation when one is given, and prints its size and bits a pixel;
// returns its path.
QString MakePhoto(const QTemporaryDir& dir, const char* name, int width, int height, bool progressive, unsigned seed,
                  int exifOrientation = 0);

// A teacher's folder at `folder` whose thirty places hold 12 MP photographs
// (4000 x 3000), three of them made in `dir` and copied place by place.
bool MakeFolderOfPhotos(const QTemporaryDir& dir, const QString& folder);

// A field of /proc/self/status in kilobytes, such as "VmHWM:"; -1 when absent.
long StatusKilobytes(const char* field);

// Peak memory in a fresh process: this benchmark program run again with
// `arguments`, which does its work between ResetPeak and PrintPeakGrowth
// and exits. Returns the growth of the resident set's peak in megabytes;
// -1 when the process failed.
double PeakMegabytesInFreshProcess(const QStringList& arguments);
// Resets the peak to the present resident set and returns its size.
long ResetPeak();
// Prints the peak's growth since ResetPeak returned `before` (-1 when `ok` is false).
int PrintPeakGrowth(long before, bool ok);

// One turn of a road: its measure, such as milliseconds.
using Turn = std::function<double()>;

// Runs the project's road and the naive one by turns (project, naive,
// project, ...), `turns` times each after one untimed turn of each, so that a
// slow spell of the machine falls on both, and prints
// `<name>: project <median> <unit>, naive <median> <unit>, ratio <r>, spread <low>-<high> (<turns> turns)`,
// where the ratio is the median of the turns' ratios (project / naive) and
// the spread the middle half of them. Returns the ratio.
double CompareByTurns(const char* name, int turns, const Turn& project, const Turn& naive, const char* unit = "ms");

// The milliseconds `work` takes.
double Milliseconds(const std::function<void()>& work);

// A message handler that leaves out what the offscreen platform and a
// missing runtime folder say at every start.
void QuietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message);

// The turns of each comparison: --turns=N among the arguments, which it takes
// out; otherwise `fallback`.
int TurnsOption(int& argc, char** argv, int fallback);

// The part of a benchmark to run alone: --part=NAME as the first argument,
// which it takes out; otherwise empty, for all of them.
std::string PartOption(int& argc, char** argv);

} // namespace zelanor::bench
