// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QComboBox>
#include <QElapsedTimer>
#include <QString>

#include <chrono>

namespace zelanor::ui {

// A selection-only drop-down list with type-ahead: the letters typed so far
// select the first entry that begins with them, ignoring case; after a pause
// longer than `pause`, or on coming back to the list, the next letter starts
// a new prefix.
class ChoiceBox final : public QComboBox {
    Q_OBJECT

public:
    ChoiceBox(std::chrono::milliseconds pause, QWidget* parent);

    std::chrono::milliseconds Pause() const { return pause_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    std::chrono::milliseconds pause_;
    QElapsedTimer sinceLastKey_;
    QString prefix_;
};

} // namespace zelanor::ui
