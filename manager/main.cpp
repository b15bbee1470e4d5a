// SPDX-License-Identifier: GPL-3.0-or-later

// zelanor-fotografie [FOLDER]            the window over the teacher's folder
// zelanor-fotografie --play [FOLDER]     prepares the folder and starts the quiz in it
// zelanor-fotografie --prepare FOLDER    prepares the folder only (for installers)
// zelanor-fotografie --import SET FOLDER the photo set into the folder, in one step
// zelanor-fotografie --export FOLDER SET the folder's own photographs as a set
// zelanor-fotografie --web FOLDER|SET PAGE the pictures saved as a web page that plays the quiz
// zelanor-fotografie [FOLDER] SET.zelanor the window, asking to put the set in
// Without FOLDER the folder is the one the quiz plays from when installed.

#include "folder/TeacherFolder.h"
#include "manager/ManagerProgram.h"
#include "manager/QuizStart.h"
#include "sets/PhotoSet.h"
#include "startup/PlatformStartUp.h"
#include "startup/ProgramEnd.h"
#include "webpage/PageWriter.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using namespace zelanor;

enum class Mode { Window, Play, Prepare, Import, Export, Web };

const char* const Usage = "Použití: zelanor-fotografie [--play] [SLOŽKA]\n"
                          "        zelanor-fotografie [SLOŽKA] SADA.zelanor\n"
                          "        zelanor-fotografie --prepare SLOŽKA\n"
                          "        zelanor-fotografie --import SADA SLOŽKA\n"
                          "        zelanor-fotografie --export SLOŽKA SADA\n"
                          "        zelanor-fotografie --web SLOŽKA|SADA STRÁNKA.html";

// Always UTF-8, the usage text's own encoding too: a Windows code page has
// no "ř", and a script reading a redirected stderr gets the same bytes on
// every system.
void PrintLines(const QStringList& lines)
{
    for (const QString& line : lines)
        std::fprintf(stderr, "%s\n", line.toUtf8().constData());
}

// Fills the places without a file with demo drawings; says on stderr what failed.
bool Prepare(const QString& folder)
{
    const QStringList problems = photos::PrepareTeacherFolder(folder);
    PrintLines(problems);
    return problems.isEmpty();
}

[[noreturn]] void RunWindow(int argc, char* argv[])
{
    const auto application = startup::StartApplication(argc, argv, manager::SetUpManagerApplication);
    QStringList arguments = QApplication::arguments().mid(1);
    // A set opened from the file manager comes alone or after the folder.
    QString set;
    if (!arguments.isEmpty() && photos::IsSetFileName(arguments.last()) && QFileInfo(arguments.last()).isFile())
        set = arguments.takeLast();
    const QString folder = photos::ChooseTeacherFolder(arguments, QApplication::applicationDirPath());
    manager::ManagerProgram program(folder);
    program.Window().show();
    if (!set.isEmpty())
        program.OfferSet(set);
    const int status = QApplication::exec();
    // The teacher's photographs are written whole; thumbnails and a set
    // still being checked are left.
    program.FinishWriting();
    startup::EndProgram(status);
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
    if (mode == Mode::Import || mode == Mode::Export) {
        if (arguments.size() != 2) {
            PrintLines({QString::fromUtf8(Usage)});
            return 2;
        }
        std::vector<photos::SetLeftOut> leftOut;
        const QString error = mode == Mode::Import ? photos::ImportSetFile(arguments.at(0), arguments.at(1), &leftOut)
                                                   : photos::ExportSet(arguments.at(0), arguments.at(1));
        if (error.isEmpty()) {
            // What went in went in; what did not is named all the same.
            if (!leftOut.empty())
                PrintLines({photos::SetLeftOutReport(QDir::toNativeSeparators(arguments.at(0)), leftOut)});
            return 0;
        }
        PrintLines({error});
        return 1;
    }
    if (mode == Mode::Web) {
        if (arguments.size() != 2) {
            PrintLines({QString::fromUtf8(Usage)});
            return 2;
        }
        const QString error = web::SavePage(web::MakePage(arguments.at(0)), arguments.at(1));
        if (error.isEmpty())
            return 0;
        PrintLines({error});
        return 1;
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
    else if (argc > 1 && std::strcmp(argv[1], "--import") == 0)
        mode = Mode::Import;
    else if (argc > 1 && std::strcmp(argv[1], "--export") == 0)
        mode = Mode::Export;
    else if (argc > 1 && std::strcmp(argv[1], "--web") == 0)
        mode = Mode::Web;
    else if (argc > 1 && std::strncmp(argv[1], "--", 2) == 0) {
        // Not a folder to create.
        std::fprintf(stderr, "%s\n", Usage);
        return 2;
    }
    if (mode == Mode::Window)
        RunWindow(argc, argv);
    return RunWithoutWindow(mode, argc, argv);
}
