// SPDX-License-Identifier: GPL-3.0-or-later

// Stands in for the quiz beside a copy of the picture manager: it leaves a
// mark in the folder it was started in and ends. Where that folder may not be
// written, ZELANOR_STAND_IN_MARK names the file to leave the mark in, which
// then holds the folder it was started in.

#include <cstdlib>
#include <filesystem>
#include <fstream>

int main()
{
    if (const char* mark = std::getenv("ZELANOR_STAND_IN_MARK"))
        std::ofstream(mark) << std::filesystem::current_path().string();
    else
        std::ofstream("quiz-started-here") << "Zelanor\n";
    return 0;
}
