#pragma once

#include <QFrame>

namespace kazeruno::vcl {

// A lowered frame drawn around other controls; it holds none and takes no input.
class TBevel : public QFrame {
  public:
    explicit TBevel(QWidget* parent);
};

}  // namespace kazeruno::vcl
