/*
 * Small helpers that give widgets their fonts, colours, frame, position and accessible texts. The
 * colour functions share one path: copy the widget's palette, change a few roles, set it back, so
 * the other roles carry over.
 */
#include "ui/Look.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace zelanor::ui::look {

// One flag switches bold and italic together; the height is in pixels, not points.
QFont Font(const QString& family, int pixelHeight, bool boldItalic)
{
    QFont font(family);
    font.setPixelSize(pixelHeight);
    font.setBold(boldItalic);
    font.setItalic(boldItalic);
    return font;
}

QFont OwnFont(int pixelHeight)
{
    return Font(QStringLiteral("Times New Roman"), pixelHeight, true);
}

void SetBackground(QWidget& widget, QColor background)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, background);
    widget.setPalette(palette);
}

void SetTextColour(QWidget& widget, QColor text)
{
    QPalette palette = widget.palette();
    // Disabled texts keep the style's grey.
    for (const auto group : {QPalette::Active, QPalette::Inactive})
        for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(group, role, text);
    widget.setPalette(palette);
}

void SetColours(QWidget& widget, QColor background, QColor text)
{
    QPalette palette = widget.palette();
    for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
        palette.setColor(role, background);
    widget.setPalette(palette);
    // Comes after setPalette, since it starts from the widget's palette and would otherwise lose
    // the backgrounds.
    SetTextColour(widget, text);
}

void SetFixedBorder(QWidget& window)
{
    // Replaces the window's flags, and Qt hides a visible window when they change, so call it
    // before showing.
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
}

void CentreOnScreen(QWidget& window)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    // An 800x600 window on a 1920x1040 area at the origin moves to (959, 519) - (399, 299) = (560,
    // 220).
    window.move(available.center() - window.rect().center());
}

void Describe(QWidget& widget, const QString& name, const QString& description)
{
    if (!name.isEmpty())
        widget.setAccessibleName(name);
    // Unlike an empty name, an empty description replaces the earlier one.
    widget.setAccessibleDescription(description);
}

} // namespace zelanor::ui::look
