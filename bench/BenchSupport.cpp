// SPDX-License-Identifier: GPL-3.0-or-later

#include "BenchSupport.h"

#include "folder/TeacherFolder.h"
#include "quiz/PicturePlaces.h"
#include "tools/fixtures/JpegFixtures.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace zelanor::bench {

// Makes the photographs the benchmarks read, runs two roads by turns and prints their medians.
// Peak memory takes a longer path: PeakMegabytesInFreshProcess starts the same program again, and
// that child calls ResetPeak, does its work and hands the growth back through PrintPeakGrowth. The
// number travels over the child's stdout, so the child must print nothing ahead of it. TurnsOption
// and PartOption edit argc and argv in place, so later readers of the arguments no longer see what
// they took.
QString MakePhoto(const QTemporaryDir& dir, const char* name, int width, int height, bool progressive, unsigned seed,
                  int exifOrientation)
{
    QByteArray bytes = fixtures::WritePhotoLikeJpeg(width, height, progressive, seed);
    if (exifOrientation != 0)
        bytes = fixtures::WithExifOrientation(bytes, exifOrientation);
    const QString path = dir.filePath(QString::fromLatin1(name));
    if (!fixtures::WriteFile(path, bytes))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    // 3,000,000 bytes at 4000 x 3000 give 8 * 3,000,000 / 12,000,000 = 2.00.
    std::printf("%s: %d x %d, %.2f bits a pixel", name, width, height,
                8.0 * double(bytes.size()) / (double(width) * height));
    std::printf(exifOrientation != 0 ? ", EXIF orientation %d\n" : "\n", exifOrientation);
    return path;
}

bool MakeFolderOfPhotos(const QTemporaryDir& dir, const QString& folder)
{
    if (!photos::PrepareTeacherFolder(folder).isEmpty())
        return false;
    QStringList photos;
    for (unsigned seed = 1; seed <= 3; ++seed)
        photos << MakePhoto(dir, qPrintable(QStringLiteral("photo%1.jpg").arg(seed)), 4000, 3000, false, seed);
    for (std::size_t i = 0; i < PicturePlaces.size(); ++i) {
        const QString place = photos::PlaceFile(folder, PicturePlaces.at(i));
        // QFile::copy refuses to overwrite, so the file already in the place goes first; a place
        // without one fails here. Index modulo 3 gives places 0, 3 and 6 the same photograph.
        if (!QFile::remove(place) || !QFile::copy(photos.at(static_cast<qsizetype>(i % 3)), place))
            return false;
    }
    return true;
}

long StatusKilobytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // A match at position 0 only. The field carries its colon, so what remains is blanks, the
        // number and "kB"; stol skips the blanks and stops after the digits.
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(std::string(field).size()));
    }
    return -1;
}

long ResetPeak()
{
    {
        // The inner scope closes the stream, so the reset reaches the kernel before VmRSS is read.
        std::ofstream clear("/proc/self/clear_refs");
        clear << "5";  // resets the peak to the present resident set
    }
    return StatusKilobytes("VmRSS:");
}

int PrintPeakGrowth(long before, bool ok)
{
    const long peak = StatusKilobytes("VmHWM:");
    std::printf("%ld\n", ok ? peak - before : -1);
    return 0;
}

double PeakMegabytesInFreshProcess(const QStringList& arguments)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return -1;
    // Owns the bytes argv points into, so it must live until execv.
    std::vector<QByteArray> encoded;
    for (const QString& argument : arguments)
        encoded.push_back(QFile::encodeName(argument));
    std::vector<char*> argv{const_cast<char*>("bench")};
    for (QByteArray& argument : encoded)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        ::close(pipeEnds[0]);
        ::execv("/proc/self/exe", argv.data());
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    char buffer[64] = {};
    // With the parent's write end closed, a child that exits without printing makes this return 0
    // instead of waiting. The byte held back keeps the text terminated for atof.
    const ssize_t length = ::read(pipeEnds[0], buffer, sizeof buffer - 1);
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (length <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    // Kilobytes to megabytes: "51200" becomes 50.0.
    return std::atof(buffer) / 1024.0;
}

namespace {

// The value a `fraction` of the way up the sorted `values`.
double Quantile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    // Nearest rank: with 11 values, 0.25 gives 0.25 * 10 + 0.5 = 3, the fourth smallest. `values`
    // must not be empty.
    return values[static_cast<std::size_t>(fraction * double(values.size() - 1) + 0.5)];
}

} // namespace

double CompareByTurns(const char* name, int turns, const Turn& project, const Turn& naive, const char* unit)
{
    project();
    naive();
    std::vector<double> projects;
    std::vector<double> naives;
    std::vector<double> ratios;
    for (int i = 0; i < turns; ++i) {
        projects.push_back(project());
        naives.push_back(naive());
        ratios.push_back(projects.back() / naives.back());
    }
    // The median of paired ratios, which can differ from the quotient of the two medians printed
    // beside it.
    const double ratio = Quantile(ratios, 0.5);
    std::printf("%s: project %.2f %s, naive %.2f %s, ratio %.3f, spread %.3f-%.3f (%d turns)\n", name,
                Quantile(projects, 0.5), unit, Quantile(naives, 0.5), unit, ratio, Quantile(ratios, 0.25),
                Quantile(ratios, 0.75), turns);
    std::fflush(stdout);
    return ratio;
}

double Milliseconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

int TurnsOption(int& argc, char** argv, int fallback)
{
    int turns = fallback;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]).starts_with("--turns=")) {
            // Text that is no number reads as 0 and becomes 1, so Quantile has a value to pick.
            turns = std::max(1, std::atoi(argv[i] + 8));
            // Copies through argv[argc], so the shortened list keeps its closing null pointer.
            std::copy(argv + i + 1, argv + argc + 1, argv + i);
            --argc;
            break;
        }
    }
    return turns;
}

std::string PartOption(int& argc, char** argv)
{
    if (argc < 2 || !std::string_view(argv[1]).starts_with("--part="))
        return {};
    std::string part = argv[1] + 7;
    std::copy(argv + 2, argv + argc + 1, argv + 1);
    --argc;
    return part;
}

void QuietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.startsWith(QLatin1String("This plugin does not support"))
        && !message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR")))
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace zelanor::bench
