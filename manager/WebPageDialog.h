// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Where a teacher saves the web page: first how large it will be, and
// whether e-mail would carry it, then the file dialog.

#include <QString>

class QWidget;

namespace zelanor::manager {

// The page's file the teacher chose, ".html" added where it has no such
// ending; empty when they cancelled. `suggestedPath` is offered first.
QString AskWhereToSavePage(QWidget* parent, qint64 pageBytes, const QString& suggestedPath);

} // namespace zelanor::manager
