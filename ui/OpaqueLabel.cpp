// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/OpaqueLabel.h"

#include <QEvent>

#include <utility>

namespace zelanor::ui {

OpaqueLabel::OpaqueLabel(const QString& text, QColor background, QColor textColour, QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, textColour);
    setPalette(palette);
    SetText(text);
}

void OpaqueLabel::SetText(const QString& text)
{
    setText(text);
    FitToText();
    UpdateAccessibleName();
}

void OpaqueLabel::SetAccessibleWhat(const QString& what)
{
    what_ = what;
    UpdateAccessibleName();
}

void OpaqueLabel::UpdateAccessibleName()
{
    // The spaces around a text are only for the eye.
    const QString shown = text().trimmed();
    setAccessibleName(what_.isEmpty() ? shown : what_ + QStringLiteral(": ") + shown);
}

void OpaqueLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        FitToText();
}

void OpaqueLabel::showEvent(QShowEvent* event)
{
    if (std::exchange(fitPending_, false))
        resize(sizeHint());
    QLabel::showEvent(event);
}

void OpaqueLabel::FitToText()
{
    // Measuring text loads its font, which takes long the first time: a label
    // of a window or panel not on screen yet is measured as it is shown.
    if (!isVisible()) {
        fitPending_ = true;
        return;
    }
    resize(sizeHint());
}

QSize OpaqueLabel::sizeHint() const
{
    const QFontMetrics metrics(font());
    const QString shown = text().isEmpty() ? QStringLiteral(" ") : text();
    return {metrics.horizontalAdvance(shown), metrics.height()};
}

} // namespace zelanor::ui
