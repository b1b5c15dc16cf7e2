#include "vcl/panel.h"

namespace kazeruno::vcl {

TPanel::TPanel(QWidget* parent) : TControl(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
}

}  // namespace kazeruno::vcl
