// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/Accessibility.h"

#include "ui/ChoiceBoxAccessible.h"

#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace zelanor::ui::accessibility {

namespace {

constexpr char RoleProperty[] = "zelanorAccessibleRole";

class RoleAccessible final : public QAccessibleWidget {
public:
    RoleAccessible(QWidget* widget, QAccessible::Role role)
        : QAccessibleWidget(widget, role)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        // The quiz window keeps the keyboard focus itself between answers.
        if (widget()->isWindow())
            state.focusable = true;
        return state;
    }
};

QAccessibleInterface* RoleFactory(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    // Asked once per class of the object, most derived first: answer at once
    // or leave the object to Qt's own interfaces.
    if (!widget || className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    const QVariant role = widget->property(RoleProperty);
    if (!role.isValid())
        return nullptr;
    return new RoleAccessible(widget, static_cast<QAccessible::Role>(role.toInt()));
}

} // namespace

void InstallInterfaces()
{
    QAccessible::installFactory(RoleFactory);
    QAccessible::installFactory(ChoiceBoxAccessible);
}

void SetRole(QWidget& widget, QAccessible::Role role)
{
    widget.setProperty(RoleProperty, static_cast<int>(role));
    // A change of name or text may already have made Qt describe the widget
    // with its class's role; that description is dropped for a new one.
    QAccessibleInterface* existing = QAccessible::queryAccessibleInterface(&widget);
    if (existing && existing->role() != role)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(existing));
}

void Announce(QWidget& notification)
{
    if (!notification.isVisible())
        return;
    QAccessibleEvent event(&notification, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&event);
}

} // namespace zelanor::ui::accessibility
