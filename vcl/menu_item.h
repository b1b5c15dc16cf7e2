#pragma once

#include <QAction>
#include <QString>
#include <functional>

class QMenu;

namespace kazeruno::vcl {

// An item of a menu; "&" in its caption marks its access key.
class TMenuItem : public QAction {
  public:
    // An item whose drop-down, if it gets one, belongs to menuParent.
    TMenuItem(const QString& caption, QWidget* menuParent);

    // Runs when the item is chosen, unless its window is out of use (disabled).
    std::function<void()> OnClick;

    // Adds an item at the end of this item's drop-down.
    TMenuItem* Add(const QString& caption);

  private:
    QWidget* m_menuParent;
    QMenu* m_dropDown = nullptr;
};

}  // namespace kazeruno::vcl
