// SPDX-License-Identifier: GPL-3.0-or-later

// The two windows as designed: every control's place, size and text, and the
// times the program waits. A typo, a swapped pair or a moved control fails.

#include "ui/WindowFixture.h"

#include "ui/ChoiceBox.h"
#include "ui/Program.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

using namespace zelanor;

namespace {

// The text a control shows: a label's text, a button's caption, a panel's
// caption, what the text field or the drop-down list holds.
std::optional<QString> ShownText(const QWidget& control)
{
    if (const auto* label = qobject_cast<const QLabel*>(&control))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control))
        return button->text();
    if (const auto* panel = qobject_cast<const QGroupBox*>(&control))
        return panel->title();
    if (const auto* field = qobject_cast<const QLineEdit*>(&control))
        return field->text();
    if (const auto* list = qobject_cast<const QComboBox*>(&control))
        return list->currentText();
    return std::nullopt;
}

enum class Window { Quiz, Start };

struct ControlCase {
    Window window;
    const char* name;
    const char* parent;  // the window itself, or the panel the control lies in
    QPoint position;
    QSize size;  // none for labels, which size themselves to their text
    const char* text;  // none for picture views
};

constexpr const char* Form1 = "Form1";
constexpr const char* Form2 = "Form2";
const QSize ToText;

// As both windows stand once the program has started: question 1 is
// prepared, its number shown, and nothing is chosen yet.
const ControlCase controls[] = {
    {Window::Quiz, "Image5", Form1, {0, 0}, {968, 585}, nullptr},
    {Window::Quiz, "Image1", Form1, {320, 95}, {393, 480}, nullptr},
    {Window::Quiz, "Label1", Form1, {787, 8}, ToText, "Název"},
    {Window::Quiz, "Label6", Form1, {787, 66}, ToText, "1. "},
    {Window::Quiz, "Image3", Form1, {616, 97}, {341, 476}, nullptr},
    {Window::Quiz, "Image2", Form1, {8, 252}, {315, 323}, nullptr},
    {Window::Quiz, "GroupBox3", Form1, {8, 0}, {761, 89}, ""},
    {Window::Quiz, "Label7", "GroupBox3", {8, 0}, ToText, "  Chyb: "},
    {Window::Quiz, "Label3", "GroupBox3", {8, 24}, ToText, ""},
    {Window::Quiz, "Edit1", Form1, {787, 32}, {169, 25}, ""},
    {Window::Quiz, "ComboBox1", Form1, {787, 33}, {169, 27}, ""},
    {Window::Quiz, "BitBtn1", Form1, {881, 66}, {75, 25}, "OK"},
    {Window::Quiz, "GroupBox1", Form1, {-3, -8}, {960, 609}, ""},
    {Window::Quiz, "Image8", "GroupBox1", {493, 16}, {496, 585}, nullptr},
    {Window::Quiz, "Image7", "GroupBox1", {184, 0}, {449, 601}, nullptr},
    {Window::Quiz, "Label2", "GroupBox1", {818, 559}, ToText, "Kliknutím zvětšíte"},

    {Window::Start, "Image6", Form2, {289, -20}, {121, 201}, nullptr},
    {Window::Start, "Image1", Form2, {0, 0}, {105, 105}, nullptr},
    {Window::Start, "GroupBox1", Form2, {24, 24}, {337, 105}, "   Obtížnost   "},
    {Window::Start, "RadioButton1", "GroupBox1", {16, 32}, {113, 17}, "Začátečník"},
    {Window::Start, "RadioButton2", "GroupBox1", {16, 72}, {113, 17}, "Pokročilý"},
    {Window::Start, "Button1", "GroupBox1", {248, 72}, {75, 25}, "OK"},
    {Window::Start, "GroupBox2", Form2, {24, 24}, {337, 105}, "        "},
    {Window::Start, "Label1", "GroupBox2", {24, 32}, ToText, ""},
    {Window::Start, "Button2", "GroupBox2", {248, 72}, {75, 25}, "Konec"},
    {Window::Start, "Button3", "GroupBox2", {160, 72}, {75, 25}, "Znovu"},
};

TEST(Design, WindowsHaveTheirCaptionsAndClientSizes)
{
    PictureTree tree;
    WindowFixture windows;
    EXPECT_EQ(windows.Form1().windowTitle(), QStringLiteral("Zelanor"));
    EXPECT_EQ(windows.Form1().size(), QSize(965, 579));
    EXPECT_EQ(windows.Form2().windowTitle(), QStringLiteral("Start page"));
    EXPECT_EQ(windows.Form2().size(), QSize(411, 178));
}

TEST(Design, EveryControlHasItsPlaceSizeAndText)
{
    PictureTree tree;
    WindowFixture windows;
    for (const ControlCase& c : controls) {
        SCOPED_TRACE(std::string(c.window == Window::Quiz ? "Form1." : "Form2.") + c.name);
        QWidget* control = c.window == Window::Quiz ? windows.In1<QWidget>(c.name) : windows.In2<QWidget>(c.name);
        ASSERT_NE(control, nullptr);
        ASSERT_NE(control->parentWidget(), nullptr);
        EXPECT_EQ(control->parentWidget()->objectName(), QLatin1String(c.parent));
        EXPECT_EQ(control->pos(), c.position);
        if (c.size.isValid()) {
            EXPECT_EQ(control->geometry(), QRect(c.position, c.size));
        }
        if (c.text) {
            EXPECT_EQ(ShownText(*control), QString::fromUtf8(c.text));
        } else {
            EXPECT_FALSE(ShownText(*control).has_value());
        }
    }
}

TEST(Design, TheProgramWaitsFiveSecondsForTheCoverAndHalfASecondBetweenTypedLetters)
{
    EXPECT_EQ(ui::Timings{}.cover, std::chrono::milliseconds(5000));
    EXPECT_EQ(ui::Timings{}.typeAheadPause, std::chrono::milliseconds(500));

    // Built as the program builds it, with no times of its own.
    PictureTree tree;
    SeededRandom random{7};
    RecordingReporter reporter;
    ui::Program program(random, reporter);
    EXPECT_EQ(program.Form1.findChild<QTimer*>(QStringLiteral("Timer1"))->intervalAsDuration(),
              std::chrono::milliseconds(5000));
    EXPECT_EQ(program.Form1.findChild<ui::ChoiceBox*>(QStringLiteral("ComboBox1"))->Pause(),
              std::chrono::milliseconds(500));
}

} // namespace
