#include "vcl/menu_item.h"

#include <QMenu>

#include "vcl/dispatch.h"

namespace kazeruno::vcl {

namespace {

// The window whose menu holds an item under menuParent: a drop-down is a
// window of its own, opened from that one.
QWidget* OwnerWindow(QWidget* menuParent) {
    QWidget* owner = menuParent;
    while (qobject_cast<QMenu*>(owner) && owner->parentWidget())
        owner = owner->parentWidget();
    return owner->window();
}

}  // namespace

TMenuItem::TMenuItem(const QString& caption, QWidget* menuParent)
    : QAction(caption, menuParent), m_menuParent(menuParent) {
    // A window out of use answers no item of its menu, not even one that
    // assistive technology presses while the window is busy.
    connect(this, &QAction::triggered, this, [this] {
        if (OwnerWindow(m_menuParent)->isEnabled())
            Dispatch(OnClick);
    });
}

TMenuItem* TMenuItem::Add(const QString& caption) {
    if (!m_dropDown) {
        m_dropDown = new QMenu(m_menuParent);
        m_dropDown->setTitle(text());
        setMenu(m_dropDown);
    }
    auto* item = new TMenuItem(caption, m_dropDown);
    m_dropDown->addAction(item);
    return item;
}

}  // namespace kazeruno::vcl
