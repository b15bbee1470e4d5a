// SPDX-License-Identifier: GPL-3.0-or-later

// zelanor-fotografie [FOLDER]            the window over the teacher's folder
// zelanor-fotografie --play [FOLDER]     prepares the folder and starts the quiz in it
// zelanor-fotografie --prepare FOLDER    prepares the folder only (for installers)
// Without FOLDER the folder is the one the quiz plays from when installed.

#include "manager/ManagerProgram.h"
#include "manager/QuizStart.h"
#include "photos/TeacherFolder.h"
#include "startup/PlatformStartUp.h"

#include <QApplication>
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <cstring>

namespace {

using namespace zelanor;

enum class Mode { Window, Play, Prepare };

const char* const Usage = "Použití: zelanor-fotografie [--play] [SLOŽKA]\n"
                          "        zelanor-fotografie --prepare SLOŽKA";

void PrintLines(const QStringList& lines)
{
    for (const QString& line : lines)
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
}

// Fills the places without a file with demo drawings; says on stderr what failed.
bool Prepare(const QString& folder)
{
    const QStringList problems = photos::PrepareTeacherFolder(folder);
    PrintLines(problems);
    return problems.isEmpty();
}

int RunWindow(int argc, char* argv[])
{
    const auto application = startup::StartApplication(argc, argv, manager::SetUpManagerApplication);
    const QString folder = photos::ChooseTeacherFolder(QApplication::arguments().mid(1),
                                                       QApplication::applicationDirPath());
    manager::ManagerProgram program(folder);
    program.Window().show();
    return QApplication::exec();
}

int RunWithoutWindow(Mode mode, int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(2);
    if (mode == Mode::Prepare) {
        if (arguments.size() != 1) {
            PrintLines({QString::fromUtf8(Usage)});
            return 2;
        }
        return Prepare(arguments.front()) ? 0 : 1;
    }
    const QString folder = photos::ChooseTeacherFolder(arguments, QCoreApplication::applicationDirPath());
    Prepare(folder);
    const QString error = manager::StartQuiz(folder);
    if (error.isEmpty())
        return 0;
    PrintLines({error});
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    Mode mode = Mode::Window;
    if (argc > 1 && std::strcmp(argv[1], "--play") == 0)
        mode = Mode::Play;
    else if (argc > 1 && std::strcmp(argv[1], "--prepare") == 0)
        mode = Mode::Prepare;
    else if (argc > 1 && std::strncmp(argv[1], "--", 2) == 0) {
        // Not a folder to create.
        std::fprintf(stderr, "%s\n", Usage);
        return 2;
    }
    if (mode == Mode::Window)
        return RunWindow(argc, argv);
    return RunWithoutWindow(mode, argc, argv);
}
