#pragma once

#include <QFrame>

#include "vcl/control.h"

namespace kazeruno::vcl {

// A lowered frame drawn around other controls; it holds none and takes no input.
class TBevel : public TControl<QFrame> {
  public:
    explicit TBevel(QWidget* parent);
};

}  // namespace kazeruno::vcl
