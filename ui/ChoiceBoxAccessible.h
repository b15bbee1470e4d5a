// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class QAccessibleInterface;
class QObject;

namespace zelanor::ui {

// How a screen reader sees the drop-down list: as a combo box whose text is
// the chosen name, so that it reads the choice along with the label, and with
// the open list as its child. An accessibility factory for ChoiceBox.
QAccessibleInterface* ChoiceBoxAccessible(const QString& className, QObject* object);

} // namespace zelanor::ui
