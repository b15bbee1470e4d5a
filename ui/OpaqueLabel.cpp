// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/OpaqueLabel.h"

#include <QEvent>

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
    resize(sizeHint());
    UpdateAccessibleName();
}

void OpaqueLabel::SetAccessibleWhat(const QString& what)
{
    what_ = what;
    UpdateAccessibleName();
}

void OpaqueLabel::UpdateAccessibleName()
{
    if (!what_.isEmpty())
        setAccessibleName(what_ + QStringLiteral(": ") + text().trimmed());
}

void OpaqueLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        resize(sizeHint());
}

QSize OpaqueLabel::sizeHint() const
{
    const QFontMetrics metrics(font());
    const QString shown = text().isEmpty() ? QStringLiteral(" ") : text();
    return {metrics.horizontalAdvance(shown), metrics.height()};
}

} // namespace zelanor::ui
