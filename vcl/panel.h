#pragma once

#include <QFrame>

#include "vcl/control.h"

namespace kazeruno::vcl {

// A raised panel that groups controls; its controls are its children. To a
// screen reader it is a group named by its accessible name, spoken as the
// focus enters it.
class TPanel : public TControl<QFrame> {
  public:
    explicit TPanel(QWidget* parent);
};

}  // namespace kazeruno::vcl
