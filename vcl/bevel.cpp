/*
 * A sunken box frame that lets mouse input through and never takes focus.
 */
#include "vcl/bevel.h"

namespace kazeruno::vcl {

TBevel::TBevel(QWidget* parent) : TControl(parent) {
    setFrameStyle(QFrame::Box | QFrame::Sunken);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

}  // namespace kazeruno::vcl
