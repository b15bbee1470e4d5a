// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QGuiApplication>
#include <QStyleHints>
#include <QTest>

// The enlarged picture ignores a click within a double-click of its opening;
// this waits until a click counts again.
inline void WaitPastADoubleClick()
{
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
}
