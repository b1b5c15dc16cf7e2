#include "vcl/menu_item.h"

#include <QMenu>

#include "vcl/dispatch.h"

namespace kazeruno::vcl {

TMenuItem::TMenuItem(const QString& caption, QWidget* menuParent)
    : QAction(caption, menuParent), m_menuParent(menuParent) {
    connect(this, &QAction::triggered, this, [this] { Dispatch(OnClick); });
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
