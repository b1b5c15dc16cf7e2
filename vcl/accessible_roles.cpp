#include "vcl/accessible_roles.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDBusConnection>
#include <QDBusMessage>

#include "vcl/dispatch.h"
#include "vcl/label.h"
#include "vcl/message_box.h"
#include "vcl/panel.h"

namespace kazeruno::vcl {

namespace {

// A label as Qt shows one (its caption, and the control it names), which
// turns into a link while it has an OnClick: the handler is set after the
// label is built, and Qt asks for the interface once, as early as then.
class TLabelAccessible : public QAccessibleWidget {
  public:
    explicit TLabelAccessible(TLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QAccessible::Role role() const override {
        return IsLink() ? QAccessible::Link : QAccessible::StaticText;
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return Label()->Caption();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.linked = IsLink();
        return state;
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override {
        auto related = QAccessibleWidget::relations(match);
        if ((match & QAccessible::Labelled) && Label()->buddy())
            related.append(
                {QAccessible::queryAccessibleInterface(Label()->buddy()), QAccessible::Labelled});
        return related;
    }

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (IsLink())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& name) override {
        if (name == pressAction() && IsLink())
            Dispatch(Label()->OnClick);
        else
            QAccessibleWidget::doAction(name);
    }

  private:
    TLabel* Label() const { return static_cast<TLabel*>(widget()); }
    bool IsLink() const { return bool(Label()->OnClick); }
};

// Qt asks once per class of the object's ancestry, most derived first; the
// layer's classes carry no meta-object of their own, so the object itself says.
QAccessibleInterface* LayerInterface(const QString&, QObject* object) {
    if (auto* panel = dynamic_cast<TPanel*>(object))
        return new QAccessibleWidget(panel, QAccessible::Grouping);
    if (auto* box = dynamic_cast<TMessageBox*>(object))
        return new QAccessibleWidget(box, QAccessible::AlertMessage);
    if (auto* label = dynamic_cast<TLabel*>(object))
        return new TLabelAccessible(label);
    return nullptr;
}

}  // namespace

void FlushAccessibility() {
    if (!QAccessible::isActive())
        return;
    // The connection Qt's bridge speaks to the accessibility bus on, by its name.
    QDBusConnection bus(QStringLiteral("a11y"));
    if (!bus.isConnected())
        return;
    // Messages leave a connection in order, and the bus answers a call once it
    // has read it: every event sent before it is on the bus by then.
    constexpr int kMilliseconds = 2000;
    bus.call(QDBusMessage::createMethodCall(
                 QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                 QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId")),
             QDBus::Block, kMilliseconds);
}

void UseAccessibleRoles() {
    // Qt asks the factory installed last first, so this one comes before its own.
    QAccessible::installFactory(LayerInterface);
}

}  // namespace kazeruno::vcl
