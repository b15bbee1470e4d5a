// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/ChoiceBox.h"

#include <QKeyEvent>

namespace zelanor::ui {

// Adds type-ahead to a combo box that cannot be edited. keyPressEvent leaves unprintable keys to
// QComboBox, gathers the others in prefix_ while sinceLastKey_ is within pause_, and selects the
// first match. Gaining focus clears prefix_, so typing starts afresh.
ChoiceBox::ChoiceBox(std::chrono::milliseconds pause, QWidget* parent)
    : QComboBox(parent)
    , pause_(pause)
{
    setEditable(false);
}

void ChoiceBox::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    const bool continuing = sinceLastKey_.isValid() && !sinceLastKey_.hasExpired(pause_.count()) && !prefix_.isEmpty();
    const bool printable = !text.isEmpty() && text.at(0).isPrint()
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    // A space opens the list unless it continues a name being typed.
    if (!printable || (text == QLatin1String(" ") && !continuing)) {
        QComboBox::keyPressEvent(event);
        return;
    }

    prefix_ = continuing ? prefix_ + text : text;
    sinceLastKey_.start();
    for (int i = 0; i < count(); ++i) {
        if (itemText(i).startsWith(prefix_, Qt::CaseInsensitive)) {
            // setCurrentIndex does not emit activated, so it is sent by hand, as for a choice made
            // in the list. When the match is already current, nothing is emitted.
            if (i != currentIndex()) {
                setCurrentIndex(i);
                emit activated(i);
            }
            break;
        }
    }
    event->accept();
}

void ChoiceBox::focusInEvent(QFocusEvent* event)
{
    prefix_.clear();
    QComboBox::focusInEvent(event);
}

} // namespace zelanor::ui
