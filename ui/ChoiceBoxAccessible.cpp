// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/ChoiceBoxAccessible.h"

#include "ui/ChoiceBox.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>

namespace zelanor::ui {

namespace {

// Presents a ChoiceBox to screen readers as a read-only combo box whose current entry serves both
// as its value and as its text. The factory at the end creates the interface for Qt. It keeps no
// copy of the choice: queries go through Box() to the live widget, so the answers follow the
// selection. The list's view is the only child, and both actions open the list.
class ChoiceAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ChoiceAccessible(ChoiceBox* box)
        : QAccessibleWidget(box, QAccessible::ComboBox)
    {
        // Lets QAccessibleWidget report the objects connected to this signal as controlled by the
        // box.
        addControllingSignal(QStringLiteral("activated(int)"));
    }

    // The text interface is a second base class, so the cast must adjust the pointer before it
    // turns into void*; a bare this could point at the wrong base.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The name is the label's: "Název" comes by relation, the choice as text.
    QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Value)
            return Choice();
        return QAccessibleWidget::text(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = Box()->view()->isVisible();
        state.editable = false;
        state.readOnly = true;
        return state;
    }

    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(Box()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Compares the objects behind the interfaces, not the interface pointers.
        return child && child->object() == Box()->view() ? 0 : -1;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& action) override
    {
        if (action == showMenuAction() || action == pressAction())
            Box()->showPopup();
    }

    // The chosen name as read-only text.
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override
    {
        // endOffset is exclusive and mid takes a length: offsets 2 and 5 in "Jetel" give mid(2,
        // 3), "tel".
        return Choice().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(Choice().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    ChoiceBox* Box() const { return static_cast<ChoiceBox*>(widget()); }
    QString Choice() const { return Box()->currentText(); }
};

} // namespace

QAccessibleInterface* ChoiceBoxAccessible(const QString& className, QObject* object)
{
    // Only an exact class name is answered, which also makes the static_cast below valid. A null
    // result lets Qt go on to other factories or its own interfaces.
    if (className != QLatin1String(ChoiceBox::staticMetaObject.className()))
        return nullptr;
    return new ChoiceAccessible(static_cast<ChoiceBox*>(object));
}

} // namespace zelanor::ui
