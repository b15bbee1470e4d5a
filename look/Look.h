// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The windows' fonts, colours and window frames.

#include <QColor>
#include <QFont>
#include <QString>

class QWidget;

namespace zelanor::look {

inline const QColor Black{0x00, 0x00, 0x00};
inline const QColor White{0xFF, 0xFF, 0xFF};
inline const QColor Yellow{0xFF, 0xFF, 0x00};
inline const QColor Navy{0x00, 0x00, 0x80};
inline const QColor Red{0xFF, 0x00, 0x00};
// The classic colour of an inactive title bar.
inline const QColor InactiveCaption{0x80, 0x80, 0x80};

// The families the windows ask for; each is drawn in the installed face the
// font configuration picks for it.
inline constexpr const char* WindowFamilies[] = {"Times New Roman", "Arial", "MS Sans Serif"};

QFont Font(const QString& family, int pixelHeight, bool boldItalic);
// Times New Roman, bold italic: the windows' own font.
QFont OwnFont(int pixelHeight = 16);

// The background of a window or panel; its buttons keep the classic grey.
void SetBackground(QWidget& widget, QColor background);
void SetTextColour(QWidget& widget, QColor text);
// Background and text colour of a control, for every palette role it uses.
void SetColours(QWidget& widget, QColor background, QColor text);

// Single fixed border with system menu and minimise box only.
void SetFixedBorder(QWidget& window);
// Places the window, as laid out, in the middle of the primary screen.
void CentreOnScreen(QWidget& window);

// The classic, unthemed look: grey 3D controls, disabled captions embossed.
void ApplyClassicLook();

// The text and description a screen reader gives for a control.
void Describe(QWidget& widget, const QString& name, const QString& description);

} // namespace zelanor::look
