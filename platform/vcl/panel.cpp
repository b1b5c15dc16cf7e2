/*
 * Gives each panel a raised frame one pixel wide.
 */
#include "platform/vcl/panel.h"

TPanel::TPanel(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
}
