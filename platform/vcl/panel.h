#pragma once

#include <QFrame>

// A raised panel that groups controls; its controls are its children.
class TPanel : public QFrame {
  public:
    explicit TPanel(QWidget* parent);
};
