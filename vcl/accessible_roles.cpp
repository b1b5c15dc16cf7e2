#include "vcl/accessible_roles.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QPointer>
#include <QThread>
#include <chrono>

#include "vcl/dispatch.h"
#include "vcl/form.h"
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
    if (auto* form = dynamic_cast<TForm*>(object); form != nullptr && form->isWindow())
        return new QAccessibleWidget(form, QAccessible::Window);
    if (auto* panel = dynamic_cast<TPanel*>(object))
        return new QAccessibleWidget(panel, QAccessible::Grouping);
    if (auto* box = dynamic_cast<TMessageBox*>(object))
        return new QAccessibleWidget(
            box, box->Passing() ? QAccessible::Notification : QAccessible::AlertMessage);
    if (auto* label = dynamic_cast<TLabel*>(object))
        return new TLabelAccessible(label);
    return nullptr;
}

// The connection Qt's bridge speaks to the accessibility bus on, by its name.
QDBusConnection AccessibilityBus() {
    return QDBusConnection(QStringLiteral("a11y"));
}

// Where Qt's bridge puts the application and the objects inside it on the bus.
const QString kApplicationPath = QStringLiteral("/org/a11y/atspi/accessible/root");
const QString kObjectPathPrefix = QStringLiteral("/org/a11y/atspi/accessible/");

// Counts the questions asked of the objects it watches.
class TQuestionCount : public QObject {
  public:
    int Count() const { return m_count; }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MetaCall)
            ++m_count;
        return false;
    }

  private:
    int m_count = 0;
};

// Answers what assistive technology has asked so far: Qt's D-Bus thread posts
// every question to the object asked, as a meta-call event. With count, the
// answers are counted there.
void AnswerQuestionsAsked(TQuestionCount* count = nullptr) {
    // The bridge's objects on the accessibility bus: the tree of accessible
    // objects, and the cache a screen reader fills itself from.
    static QPointer<QObject> tree;
    static QPointer<QObject> cache;
    if (tree.isNull() || cache.isNull()) {
        QDBusConnection bus = AccessibilityBus();
        tree = bus.objectRegisteredAt(QStringLiteral("/org/a11y/atspi/accessible"));
        cache = bus.objectRegisteredAt(QStringLiteral("/org/a11y/atspi/cache"));
    }
    for (QObject* object : {tree.data(), cache.data()}) {
        if (object == nullptr)
            continue;
        if (count != nullptr)
            object->installEventFilter(count);
        QCoreApplication::sendPostedEvents(object, QEvent::MetaCall);
        if (count != nullptr)
            object->removeEventFilter(count);
    }
}

}  // namespace

void FlushAccessibility() {
    if (!QAccessible::isActive())
        return;
    QDBusConnection bus = AccessibilityBus();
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

void TellNameChanged(QWidget& widget) {
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&widget);
    QDBusConnection bus = AccessibilityBus();
    if (accessible == nullptr || !accessible->isValid() || !bus.isConnected())
        return;
    // The event Qt's bridge sends, with the name where it puts the object's path.
    QDBusMessage event = QDBusMessage::createSignal(
        kObjectPathPrefix + QString::number(QAccessible::uniqueId(accessible)),
        QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("PropertyChange"));
    QDBusArgument application;
    application.beginStructure();
    application << bus.baseService() << QDBusObjectPath(kApplicationPath);
    application.endStructure();
    event << QStringLiteral("accessible-name") << 0 << 0
          << QVariant::fromValue(QDBusVariant(accessible->text(QAccessible::Name)))
          << QVariant::fromValue(application);
    bus.send(event);
}

void AnswerAccessibility() {
    using Clock = std::chrono::steady_clock;
    static Clock::time_point answered;
    const Clock::time_point now = Clock::now();
    if (now - answered < std::chrono::milliseconds(1))
        return;
    answered = now;
    if (QAccessible::isActive())
        AnswerQuestionsAsked();
}

void AnswerAccessibilityBeforeEnd() {
    if (!QAccessible::isActive())
        return;
    FlushAccessibility();
    TQuestionCount asked;
    QElapsedTimer quiet;
    QElapsedTimer total;
    quiet.start();
    total.start();
    int seen = 0;
    while (quiet.elapsed() < 500 && total.elapsed() < 10000) {
        AnswerQuestionsAsked(&asked);
        if (asked.Count() != seen) {
            seen = asked.Count();
            quiet.restart();
        }
        QThread::msleep(1);
    }
}

void UseAccessibleRoles() {
    // Qt asks the factory installed last first, so this one comes before its own.
    QAccessible::installFactory(LayerInterface);
}

}  // namespace kazeruno::vcl
