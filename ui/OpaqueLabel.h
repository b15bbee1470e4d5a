// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QLabel>

namespace zelanor::ui {

// A label that sizes itself to its text whenever the text changes, or as it
// is shown if it is not on screen then (an empty label keeps the size of one
// space), and fills its whole rectangle with its background colour before
// drawing the text.
class OpaqueLabel final : public QLabel {
    Q_OBJECT

public:
    OpaqueLabel(const QString& text, QColor background, QColor textColour, QWidget* parent);

    void SetText(const QString& text);
    // Screen readers hear "<what>: <text>", since the text alone (a number, a
    // name) does not say what it is.
    void SetAccessibleWhat(const QString& what);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void FitToText();
    void UpdateAccessibleName();

    QString what_;
    bool fitPending_ = false;
};

} // namespace zelanor::ui
