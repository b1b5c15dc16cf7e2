/*
 * Builds a raised panel with a one-pixel frame that groups its child controls, with accessible
 * roles turned on.
 */
#include "vcl/panel.h"

#include "vcl/accessible_roles.h"

namespace kazeruno::vcl {

TPanel::TPanel(QWidget* parent) : TControl(parent) {
    UseAccessibleRoles();
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
}

}  // namespace kazeruno::vcl
