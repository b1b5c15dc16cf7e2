#pragma once

#include <QFrame>

#include "vcl/control.h"

namespace kazeruno::vcl {

// A raised panel that groups controls; its controls are its children.
class TPanel : public TControl<QFrame> {
  public:
    explicit TPanel(QWidget* parent);
};

}  // namespace kazeruno::vcl
