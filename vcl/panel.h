#pragma once

#include <QFrame>

namespace kazeruno::vcl {

// A raised panel that groups controls; its controls are its children.
class TPanel : public QFrame {
  public:
    explicit TPanel(QWidget* parent);
};

}  // namespace kazeruno::vcl
