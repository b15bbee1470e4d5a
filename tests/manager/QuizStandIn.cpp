// SPDX-License-Identifier: GPL-3.0-or-later

// Stands in for the quiz beside a copy of the picture manager: it leaves a
// mark in the folder it was started in and ends.

#include <fstream>

int main()
{
    std::ofstream("quiz-started-here") << "Zelanor\n";
    return 0;
}
