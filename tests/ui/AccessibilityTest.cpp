// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader is told about the windows, and the keys that stand in
// for the mouse. tests/accessibility checks the same through AT-SPI.

#include "ui/WindowFixture.h"

#include "ui/PictureView.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace zelanor;
using ui::PictureView;

namespace {

QAccessibleInterface* Accessible(QWidget* widget)
{
    return QAccessible::queryAccessibleInterface(widget);
}

QString NameOf(QWidget* widget)
{
    return Accessible(widget)->text(QAccessible::Name);
}

struct RoleCase {
    const char* control;  // an object name, or the window's own
    bool inQuizWindow;
    QAccessible::Role role;
};

TEST(Accessibility, WindowsPanelsAndPicturesHaveTheirRoles)
{
    PictureTree tree;
    WindowFixture windows;
    const RoleCase cases[] = {
        {"Form1", true, QAccessible::Window},
        {"Form2", false, QAccessible::Dialog},
        {"GroupBox3", true, QAccessible::Notification},
        {"Label6", true, QAccessible::Notification},
        {"Image1", true, QAccessible::Graphic},
        {"Image2", true, QAccessible::Graphic},
        {"Image3", true, QAccessible::Graphic},
        {"Image1", false, QAccessible::Graphic},
        {"BitBtn1", true, QAccessible::Button},
        {"ComboBox1", true, QAccessible::ComboBox},
        {"Edit1", true, QAccessible::EditableText},
    };
    for (const RoleCase& c : cases) {
        QWidget& window = c.inQuizWindow ? static_cast<QWidget&>(windows.Form1()) : windows.Form2();
        QWidget* control = window.objectName() == QLatin1String(c.control)
            ? &window
            : window.findChild<QWidget*>(QLatin1String(c.control));
        ASSERT_NE(control, nullptr) << c.control;
        EXPECT_EQ(Accessible(control)->role(), c.role) << c.control;
    }
}

// "Název" labels whichever answer control is on show, also once a name has
// been chosen or typed.
TEST(Accessibility, HeadingLabelsTheVisibleAnswerControl)
{
    struct LabelCase {
        const char* name;
        bool advanced;
        const char* answerControl;
        const char* shownText;  // what the control reads out after its label
    };
    const LabelCase cases[] = {
        {"Beginner", false, "ComboBox1", "Jetel luční"},
        {"Advanced", true, "Edit1", "Jetel"},
    };
    for (const LabelCase& c : cases) {
        SCOPED_TRACE(c.name);
        PictureTree tree;
        WindowFixture windows;
        windows.StartPlaying(c.advanced);
        auto* heading = windows.In1<QLabel>("Label1");
        QWidget* control = windows.Form1().findChild<QWidget*>(QLatin1String(c.answerControl));
        ASSERT_TRUE(control->isVisible());
        EXPECT_EQ(heading->buddy(), control);
        QTest::keyClick(&windows.Form1(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), control);
        Type(control, QStringLiteral("Jetel"));

        EXPECT_EQ(NameOf(control), QStringLiteral("Název"));
        QAccessibleTextInterface* text = Accessible(control)->textInterface();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text(0, text->characterCount()), QString::fromUtf8(c.shownText));
        const auto labels = Accessible(control)->relations(QAccessible::Label);
        ASSERT_EQ(labels.size(), 1);
        EXPECT_EQ(labels.front().first->object(), heading);
    }
}

// Names carry what is on screen: the button's caption, the tally once, the
// correct name; the panel names the button that leads on.
TEST(Accessibility, WrongAnswerNamesTheCaptionTallyAndCorrectName)
{
    PictureTree tree;
    WindowFixture windows;
    windows.StartPlaying(false);
    ASSERT_TRUE(windows.WaitForTheCoverToGo());
    auto* button = windows.In1<QPushButton>("BitBtn1");
    EXPECT_EQ(NameOf(button), QStringLiteral("OK"));

    windows.PressEnterOnQuizWindow();
    EXPECT_EQ(NameOf(button), QStringLiteral("NEXT"));
    EXPECT_EQ(button->accessibleDescription(), QStringLiteral("Další otázka"));
    EXPECT_EQ(NameOf(windows.In1<QGroupBox>("GroupBox3")), QStringLiteral("Chybná odpověď, tlačítko NEXT"));
    EXPECT_EQ(NameOf(windows.In1<QLabel>("Label7")), QStringLiteral("Chyb: 1/1"));
    EXPECT_EQ(NameOf(windows.In1<QLabel>("Label3")), QStringLiteral("Správně: Čičorka pestrá"));

    windows.PressEnterOnQuizWindow();
    EXPECT_EQ(NameOf(button), QStringLiteral("OK"));
    EXPECT_EQ(NameOf(windows.In1<QLabel>("Label6")), QStringLiteral("Otázka: 2."));
}

using Focus = AtQuestionOne;

// After a press the focus rests on the window itself, which a screen reader
// then reports as focused, never on nothing.
TEST_F(Focus, AnsweringFromTheListLeavesTheFocusOnTheWindow)
{
    windows.AnswerByKeyboard(windows.CurrentName());
    EXPECT_EQ(windows.Form1().Game().QuestionNo(), 2);
    EXPECT_EQ(QApplication::focusWidget(), &windows.Form1());
    EXPECT_TRUE(Accessible(&windows.Form1())->state().focused);
    EXPECT_TRUE(windows.In1<QComboBox>("ComboBox1")->isEnabled());
}

TEST_F(Focus, ZnovuLeavesTheFocusOnTheStartPageNotOnTheHiddenButton)
{
    windows.Form2().ShowResult(QStringLiteral("Začátečník: Skore: 0 / 18"));
    ASSERT_TRUE(QTest::qWaitForWindowActive(&windows.Form2()));
    auto* again = windows.In2<QPushButton>("Button3");
    again->setFocus();
    QTest::keyClick(again, Qt::Key_Space);
    ASSERT_FALSE(again->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), &windows.Form2());
    QTest::keyClick(&windows.Form2(), Qt::Key_Return);  // "OK"
    EXPECT_TRUE(QTest::qWaitForWindowActive(&windows.Form1()));
}

struct KeyCase {
    const char* name;
    Qt::Key key;
    const char* enlargedFile;  // nullptr: the key does nothing
    bool underCover;
};

// Question 1 shows species 0: a centre and a right-hand picture, none lower left.
TEST(PictureKeys, EachKeyEnlargesItsPictureOnlyWhenItIsOnShow)
{
    const KeyCase cases[] = {
        {"F6 centre", Qt::Key_F6, "obr/0/0.jpg", false},
        {"F7 right", Qt::Key_F7, "obr/2/0.jpg", false},
        {"F5 no lower-left picture", Qt::Key_F5, nullptr, false},
        {"F6 under the start cover", Qt::Key_F6, nullptr, true},
        {"F8 no picture's key", Qt::Key_F8, nullptr, false},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        PictureTree tree;
        WindowFixture windows(nullptr, c.underCover ? std::chrono::minutes(1) : WindowFixture::ShortCover);
        windows.StartPlaying(false);
        auto* button = windows.In1<QPushButton>("BitBtn1");
        if (!c.underCover) {
            ASSERT_TRUE(WaitFor([&] { return button->isEnabled(); }));
        }
        // Typing an answer first: the key works from the answer control too.
        QTest::keyClick(&windows.Form1(), Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, c.key);

        ui::TForm2& detail = windows.Form2();
        if (!c.enlargedFile) {
            QTest::qWait(50);
            EXPECT_FALSE(detail.isVisible());
            EXPECT_TRUE(windows.In1<QComboBox>("ComboBox1")->currentText().isEmpty());
            continue;
        }
        ASSERT_TRUE(WaitFor([&] { return detail.isVisible() && detail.isActiveWindow(); }));
        EXPECT_EQ(detail.windowTitle(), QStringLiteral("Detajl"));
        EXPECT_TRUE(windows.In2<PictureView>("Image1")->Path().endsWith(QLatin1String(c.enlargedFile)));
        // The enlarged picture takes the keyboard: the window itself holds the focus.
        EXPECT_EQ(QApplication::focusWidget(), &detail);
        EXPECT_EQ(windows.Form1().Game().QuestionNo(), 1);
    }
}

} // namespace
