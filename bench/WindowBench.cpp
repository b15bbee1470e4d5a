// SPDX-License-Identifier: GPL-3.0-or-later

// The quiz window with its pictures decoded ahead, driven offscreen: the
// time from the action button's press to the new pictures being painted in
// their views, and from a click on a picture to the enlarged picture being
// painted, each warm
// (decoded ahead) and cold (nothing cached); the start-up to the start page
// against a Qt program showing one empty window; and the peak memory of a
// whole game of 48 MP photographs.
//
// Usage: window_bench [--part=windows|start-up|game-peak] [--turns=N]
// A part named runs alone; without one all three run. Each comparison runs
// both roads by turns (15 turns each unless told; the start-up 31) and prints
// their medians, the ratio and its spread.
// The photographs are made at start in temporary folders: three photographs,
// one for each picture slot, copied to every species' file. Start-up and
// memory are measured in fresh processes of this program.

#include "BenchSupport.h"
#include "picture/MemorySettings.h"
#include "picture/PictureCache.h"
#include "quiz/ClockRandomSource.h"
#include "tools/fixtures/DoubleClick.h"
#include "tools/fixtures/JpegFixtures.h"
#include "quiz/QuizGame.h"
#include "startup/PlatformStartUp.h"
#include "ui/ErrorReporter.h"
#include "ui/PictureView.h"
#include "ui/Program.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace zelanor;
using bench::CompareByTurns;
using bench::MakePhoto;
using Clock = std::chrono::steady_clock;

const char* const kViewNames[] = {"Image1", "Image2", "Image3"};

// Species with a picture in every slot.
constexpr SpeciesIndex kThreePictures[] = {2, 5, 8};

// Fills `dir` with the picture tree: each slot's files are copies of one
// photograph.
bool MakeTree(const QTemporaryDir& dir, int width, int height, bool progressive)
{
    unsigned seed = 1;
    for (const Slot slot : SlotOrder) {
        const QString folder = QStringLiteral("obr/%1").arg(static_cast<int>(slot));
        QDir(dir.path()).mkpath(folder);
        const QString photo = MakePhoto(dir, qPrintable(QStringLiteral("slot%1.jpg").arg(static_cast<int>(slot))),
                                        width, height, progressive, seed++);
        for (SpeciesIndex s = 0; s < SpeciesCount; ++s) {
            if (HasPicture(slot, s) && !QFile::copy(photo, dir.filePath(QString::fromStdString(PicturePath(slot, s)))))
                return false;
        }
    }
    return true;
}

// Draws what the benchmark asks for next, otherwise at random.
class ScriptedRandom final : public RandomSource {
public:
    void Reseed() override {}
    int Draw(int bound) override
    {
        if (next) {
            const int drawn = *next;
            next.reset();
            return drawn;
        }
        return std::uniform_int_distribution<int>(0, bound - 1)(engine_);
    }
    std::optional<int> next;

private:
    std::mt19937 engine_{7};
};

class SilentReporter final : public ui::ErrorReporter {
public:
    void Report(const QString& text) override { std::fprintf(stderr, "error: %s\n", qPrintable(text)); }
};

// One run of the program's windows, the game always answered right.
struct Windows {
    ScriptedRandom random;
    SilentReporter reporter;
    ui::Program program{random, reporter, ui::Timings{std::chrono::milliseconds(1), std::chrono::milliseconds(500)}};

    Windows() { Play(); }
    // "OK" on the start page, the quiz window on screen.
    void Play()
    {
        program.Form2.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        if (!QTest::qWaitForWindowExposed(&program.Form1) || !QTest::qWaitFor([this] { return Button()->isEnabled(); }))
            std::fprintf(stderr, "the quiz window is not ready\n");
    }
    QPushButton* Button() { return program.Form1.findChild<QPushButton*>(QStringLiteral("BitBtn1")); }
    ui::PictureView* View(const char* name) { return program.Form1.findChild<ui::PictureView*>(QLatin1String(name)); }
    picture::PictureCache& Cache() { return program.Pictures.Cache(); }
    const QuizGame& Game() { return program.Form1.Game(); }

    void ChooseRightAnswer()
    {
        auto* list = program.Form1.findChild<QComboBox*>(QStringLiteral("ComboBox1"));
        const std::string_view name = AnswerKey[Game().CurrentIndex()];
        list->setCurrentIndex(list->findText(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()))));
    }
    void Press()
    {
        ChooseRightAnswer();
        Button()->click();
    }
    bool Asked(SpeciesIndex species)
    {
        const auto& asked = Game().AskedList();
        return std::find(asked.begin(), asked.begin() + Game().QuestionNo(), species) != asked.begin() + Game().QuestionNo();
    }
    // Sets the next press to bring a species with three pictures, playing
    // through to a new game when none is left.
    void ScriptThreePictures()
    {
        for (;;) {
            for (const SpeciesIndex s : kThreePictures) {
                if (!Asked(s) && Game().QuestionNo() < QuestionsPerGame) {
                    random.next = s;
                    return;
                }
            }
            Press();
            QApplication::processEvents();
            if (!program.Form1.isVisible()) {
                // The game is over: "Znovu" on the result page, then "OK".
                program.Form2.findChild<QPushButton*>(QStringLiteral("Button3"))->click();
                Play();
            }
        }
    }
    void Prepare(bool warm)
    {
        Cache().WaitForPrefetches();
        if (!warm)
            Cache().Clear();
    }
};

Windows* gWindows = nullptr;

// Counts the paint events of one widget.
class PaintCounter final : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
    // Runs the event loop until the widget has painted once more.
    bool WaitForPaint()
    {
        const int before = paints;
        QDeadlineTimer deadline(1000);
        while (paints == before && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        return paints > before;
    }
    int paints = 0;
};

// Keeps every thread of this process on the first core while it lives, as
// a machine with one core would.
class OnOneCore {
public:
    OnOneCore()
    {
        CPU_ZERO(&one_);
        CPU_SET(0, &one_);
        ::sched_getaffinity(0, sizeof all_, &all_);
        SetForEveryThread(one_);
    }
    ~OnOneCore() { SetForEveryThread(all_); }
    OnOneCore(const OnOneCore&) = delete;
    OnOneCore& operator=(const OnOneCore&) = delete;

private:
    static void SetForEveryThread(const cpu_set_t& cores)
    {
        for (const QString& thread : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            ::sched_setaffinity(thread.toInt(), sizeof cores, &cores);
    }
    cpu_set_t one_;
    cpu_set_t all_;
};

enum class Start { Warm, Cold, ColdOnOneCore };

double Failed(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    return std::numeric_limits<double>::quiet_NaN();
}

// One turn: the milliseconds from the action button's press to the next
// question's pictures painted, three photographs in their views.
double NextQuestion(Start start)
{
    Windows& w = *gWindows;
    w.ScriptThreePictures();
    w.ChooseRightAnswer();
    w.Prepare(start == Start::Warm);
    std::optional<OnOneCore> oneCore;
    if (start == Start::ColdOnOneCore)
        oneCore.emplace();
    PaintCounter centre(w.View("Image1"));
    bool painted = false;
    const double milliseconds = bench::Milliseconds([&] {
        w.Button()->click();
        painted = centre.WaitForPaint();
    });
    oneCore.reset();
    if (!painted)
        return Failed("the new pictures are not painted");
    if (std::any_of(std::begin(kViewNames), std::end(kViewNames),
                    [&](const char* view) { return w.View(view)->CurrentPicture().isNull(); }))
        return Failed("a view shows no picture");
    QApplication::processEvents();
    return milliseconds;
}

// One turn: the milliseconds from a click on the centre picture to the
// enlarged picture painted; the picture is closed again afterwards.
double Enlarge(bool warm)
{
    Windows& w = *gWindows;
    ui::PictureView* centre = w.View("Image1");
    auto* enlarged = w.program.Form2.findChild<ui::PictureView*>(QStringLiteral("Image1"));
    PaintCounter enlargedPaints(enlarged);
    w.Prepare(warm);
    bool painted = false;
    const double milliseconds = bench::Milliseconds([&] {
        QTest::mouseClick(centre, Qt::LeftButton, {}, {5, 5});
        painted = enlargedPaints.WaitForPaint();
    });
    if (!painted)
        return Failed("the enlarged picture is not painted");
    if (enlarged->Path() != centre->Path() || enlarged->CurrentPicture().pixels.width() <= centre->width())
        return Failed("the enlarged picture is not the centre one at screen size");
    WaitPastADoubleClick();
    QTest::mouseClick(enlarged, Qt::LeftButton, {}, {5, 5});
    if (w.program.Form2.isVisible() || !QTest::qWaitForWindowActive(&w.program.Form1))
        return Failed("the enlarged picture stays open");
    return milliseconds;
}

// In a fresh process: the start page (or an empty window) is painted, then
// one byte goes to the parent, which timed the process from its start.
class FirstPaint final : public QObject {
public:
    explicit FirstPaint(QString window) : window_(std::move(window)) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!seen_ && event->type() == QEvent::Paint && watched->objectName() == window_) {
            seen_ = true;
            QTimer::singleShot(0, [] {
                const char done = '1';
                [[maybe_unused]] const ssize_t written = ::write(STDOUT_FILENO, &done, 1);
                ::_exit(0);
            });
        }
        return false;
    }

private:
    QString window_;
    bool seen_ = false;
};

int StartUpChild(int argc, char** argv, bool program, const char* tree)
{
    if (!program) {
        QApplication application(argc, argv);
        QWidget empty;
        empty.setObjectName(QStringLiteral("Empty"));
        FirstPaint filter(empty.objectName());
        application.installEventFilter(&filter);
        empty.resize(411, 178);
        empty.show();
        return QApplication::exec();
    }
    const auto application = startup::StartApplication(argc, argv, ui::SetUpApplication);
    QDir::setCurrent(QString::fromLocal8Bit(tree));
    FirstPaint filter(QStringLiteral("Form2"));
    application->installEventFilter(&filter);
    ClockRandomSource random;
    ui::MessageBoxReporter reporter;
    ui::Program windows(random, reporter);
    return QApplication::exec();
}

// Runs this program again with `arguments` and returns the milliseconds from
// its start to its first byte on standard output, with that output.
std::pair<double, std::string> TimeChild(const std::vector<std::string>& arguments)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return {-1, {}};
    const auto start = Clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        ::close(pipeEnds[0]);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>("window_bench"));
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        ::execv("/proc/self/exe", argv.data());
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    char buffer[64] = {};
    const ssize_t length = ::read(pipeEnds[0], buffer, sizeof buffer - 1);
    const double milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    std::string output(buffer, length > 0 ? std::size_t(length) : 0);
    for (ssize_t more; (more = ::read(pipeEnds[0], buffer, sizeof buffer - 1)) > 0;)
        output.append(buffer, std::size_t(more));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (length <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {-1, {}};
    return {milliseconds, output};
}

// How many font faces the system's font configuration lists.
int InstalledFontFaces()
{
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config)
        return -1;
    const FcFontSet* fonts = FcConfigGetFonts(config, FcSetSystem);
    const int faces = fonts ? fonts->nfont : 0;
    FcConfigDestroy(config);
    return faces;
}

// In a fresh process: a whole game, each question's pictures decoded ahead
// and its centre picture enlarged; prints the peak resident set in MB.
int GamePeakChild(int argc, char** argv, const char* tree)
{
    QApplication application(argc, argv);
    picture::ApplyProcessMemorySettings();
    QDir::setCurrent(QString::fromLocal8Bit(tree));
    Windows w;
    ui::PictureView* centre = w.View("Image1");
    auto* enlarged = w.program.Form2.findChild<ui::PictureView*>(QStringLiteral("Image1"));
    for (int q = 1; q <= QuestionsPerGame; ++q) {
        w.Cache().WaitForPrefetches();
        if (!centre->CurrentPicture().isNull()) {
            QTest::mouseClick(centre, Qt::LeftButton, {}, {5, 5});
            WaitPastADoubleClick();
            QTest::mouseClick(enlarged, Qt::LeftButton, {}, {5, 5});
            QApplication::processEvents();
        }
        w.Press();
        QApplication::processEvents();
    }
    w.Cache().WaitForPrefetches();
    std::printf("%.1f\n", double(bench::StatusKilobytes("VmHWM:")) / 1024.0);
    std::fflush(stdout);
    return 0;
}

// The offscreen platform says so each time a window is raised, and every
// process of this program says where its runtime folder went; nothing else
// is left out.
} // namespace

int main(int argc, char** argv)
{
    qInstallMessageHandler(bench::QuietOffscreen);
    if (argc == 4 && std::string(argv[1]) == "--start-up")
        return StartUpChild(1, argv, std::string(argv[2]) == "program", argv[3]);
    if (argc == 3 && std::string(argv[1]) == "--game-peak")
        return GamePeakChild(1, argv, argv[2]);
    const std::string part = bench::PartOption(argc, argv);
    const auto runs = [&part](const char* name) { return part.empty() || part == name; };
    const int turns = bench::TurnsOption(argc, argv, 15);

    // An offscreen screen of 1920 x 1080, for this process and its children.
    const QTemporaryDir screenDir;
    const QString screens = screenDir.filePath(QStringLiteral("screens.json"));
    fixtures::WriteFile(screens, R"({"screens": [{"name": "bench", "x": 0, "y": 0, "width": 1920, "height": 1080,
                                 "logicalDpi": 96, "dpr": 1}]})");
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screens));

    QApplication application(argc, argv);
    // First, as the program makes them at start-up: the photographs made
    // here would otherwise leave a heap the program never has.
    picture::ApplyProcessMemorySettings();
    const QTemporaryDir tree12;
    const QTemporaryDir tree48;
    if ((part != "game-peak" && !MakeTree(tree12, 4000, 3000, false))
        || (runs("game-peak") && !MakeTree(tree48, 8000, 6000, true)))
        return 1;

    const QString previous = QDir::currentPath();
    QDir::setCurrent(tree12.path());
    if (runs("windows")) {
        Windows windows;
        gWindows = &windows;
        std::printf("\n");
        CompareByTurns("next question, three 12 MP photos, press to pictures painted (warm vs cold)", turns,
                       [] { return NextQuestion(Start::Warm); }, [] { return NextQuestion(Start::Cold); });
        CompareByTurns("enlarged picture from 12 MP, click to picture painted (warm vs cold)", turns,
                       [] { return Enlarge(true); }, [] { return Enlarge(false); });
        CompareByTurns("next question cold, three 12 MP photos decoded together (against one core)", turns,
                       [] { return NextQuestion(Start::Cold); }, [] { return NextQuestion(Start::ColdOnOneCore); });
        gWindows = nullptr;
    }
    QDir::setCurrent(previous);

    if (runs("start-up")) {
        const std::string treePath = QFile::encodeName(tree12.path()).toStdString();
        const std::string name = "start-up to the start page on screen, 12 MP photos in the tree, "
            + std::to_string(InstalledFontFaces()) + " font faces installed (against an empty window)";
        CompareByTurns(name.c_str(), 31, [&] { return TimeChild({"--start-up", "program", treePath}).first; },
                       [&] { return TimeChild({"--start-up", "empty", treePath}).first; });
    }
    if (runs("game-peak")) {
        const auto [_, peak] = TimeChild({"--game-peak", QFile::encodeName(tree48.path()).toStdString()});
        std::printf("peak memory of a whole game of 48 MP progressive photos, decoded ahead and enlarged: %s MB\n",
                    peak.empty() ? "?" : std::string(peak.substr(0, peak.find('\n'))).c_str());
    }
    return 0;
}
