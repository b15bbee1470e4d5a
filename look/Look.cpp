// SPDX-License-Identifier: GPL-3.0-or-later

#include "look/Look.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPainter>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleFactory>
#include <QWidget>

#include <utility>

namespace zelanor::look {

namespace {

// Draws the caption of a disabled control embossed: a white copy one pixel
// down and right under a grey one.
class ClassicStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                      const QString& text, QPalette::ColorRole role) const override
    {
        if (enabled || role != QPalette::ButtonText) {
            QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, role);
            return;
        }
        painter->save();
        painter->setPen(palette.color(QPalette::Light));
        painter->drawText(rect.translated(1, 1), flags, text);
        painter->setPen(palette.color(QPalette::Dark));
        painter->drawText(rect, flags, text);
        painter->restore();
    }
};

QPalette ClassicPalette()
{
    const QColor face(0xC0, 0xC0, 0xC0);
    QPalette palette(Black, face, White, QColor(0x80, 0x80, 0x80), QColor(0xA0, 0xA0, 0xA0), Black, White);
    palette.setColor(QPalette::Midlight, QColor(0xDF, 0xDF, 0xDF));
    palette.setColor(QPalette::Shadow, Black);
    palette.setColor(QPalette::Highlight, Navy);
    palette.setColor(QPalette::HighlightedText, White);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
    return palette;
}

// The Windows fonts the windows are drawn in are seldom installed on other
// systems. Where one is missing, the free family made to its measurements (or,
// for MS Sans Serif, the desktop's sans serif) is asked for by name: the same
// font the font configuration would pick, without Qt's slow search through
// every installed font for a stand-in.
QString InstalledFamily(const QString& family)
{
    static const std::pair<QLatin1StringView, QLatin1StringView> standIns[] = {
        {QLatin1StringView("Times New Roman"), QLatin1StringView("Liberation Serif")},
        {QLatin1StringView("Arial"), QLatin1StringView("Liberation Sans")},
        {QLatin1StringView("MS Sans Serif"), QLatin1StringView("Sans Serif")},
    };
    const QStringList installed = QFontDatabase::families();
    if (installed.contains(family, Qt::CaseInsensitive))
        return family;
    for (const auto& [windowsFamily, standIn] : standIns) {
        if (family == windowsFamily && installed.contains(standIn, Qt::CaseInsensitive))
            return standIn;
    }
    return family;
}

} // namespace

void ApplyClassicLook()
{
    QStyle* base = QStyleFactory::create(QStringLiteral("Windows"));
    if (!base)
        base = QStyleFactory::create(QStringLiteral("Fusion"));
    QApplication::setStyle(new ClassicStyle(base));
    QApplication::setPalette(ClassicPalette());
}

QFont Font(const QString& family, int pixelHeight, bool boldItalic)
{
    QFont font(InstalledFamily(family));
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
    SetTextColour(widget, text);
}

void SetFixedBorder(QWidget& window)
{
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
}

void CentreOnScreen(QWidget& window)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    window.move(available.center() - window.rect().center());
}

void Describe(QWidget& widget, const QString& name, const QString& description)
{
    if (!name.isEmpty())
        widget.setAccessibleName(name);
    widget.setAccessibleDescription(description);
}

} // namespace zelanor::look
