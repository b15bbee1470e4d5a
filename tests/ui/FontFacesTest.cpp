// SPDX-License-Identifier: GPL-3.0-or-later

// The windows are drawn in the faces the system's whole font configuration
// picks for the families they ask for, though Qt reads a configuration
// narrowed to those faces (as the program does, see main.cpp of these tests).

#include "ui/WindowFixture.h"

#include <QApplication>
#include <QFontInfo>
#include <QProcess>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The family fc-match, reading the whole configuration, picks for `request`.
QString WholeConfigurationFamily(const QString& request)
{
    QProcess match;
    match.start(QStringLiteral("fc-match"), {QStringLiteral("--format=%{family[0]}"), request});
    if (!match.waitForFinished(10000) || match.exitCode() != 0)
        return QStringLiteral("(fc-match failed)");
    return QString::fromUtf8(match.readAllStandardOutput());
}

// Qt names a family that more than one foundry gives as "family [foundry]"
// (Nimbus Sans comes both as OpenType and as Type 1); fc-match names the
// family alone.
QString WithoutFoundry(const QString& family)
{
    return family.section(QStringLiteral(" ["), 0, 0);
}

} // namespace

TEST(FontFaces, ControlsAndMessageBoxesAreDrawnInTheFacesTheWholeConfigurationPicks)
{
    PictureTree tree;
    WindowFixture windows;
    const QFont applicationFont = QApplication::font();
    const struct {
        const char* name;
        QFont shown;
        QString request;
    } cases[] = {
        {"start page's button, Times New Roman bold italic", windows.In2<QWidget>("Button1")->font(),
         QStringLiteral("Times New Roman:bold:italic")},
        {"quiz window's hint, Times New Roman bold italic", windows.In1<QWidget>("Label2")->font(),
         QStringLiteral("Times New Roman:bold:italic")},
        {"score, Arial bold italic", windows.In2<QWidget>("Label1")->font(), QStringLiteral("Arial:bold:italic")},
        {"start page, MS Sans Serif", windows.Form2().font(), QStringLiteral("MS Sans Serif")},
        {"message boxes, the application's font", applicationFont, applicationFont.family()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QFontInfo shown(c.shown);
        EXPECT_EQ(WithoutFoundry(shown.family()), WholeConfigurationFamily(c.request));
        EXPECT_EQ(shown.bold(), c.shown.bold());
        EXPECT_EQ(shown.italic(), c.shown.italic());
    }
}
