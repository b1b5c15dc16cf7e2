#pragma once

#include <QFont>
#include <QRect>
#include <QWidget>

namespace kazeruno::vcl {

// A control under the layer's names: the Qt widget QtWidget with the names a
// window places, shows and enables it by. A window uses these and not Qt's own
// (CONTRIBUTING.md says which Qt names remain, and why); whatever the layer
// adds to a Qt behaviour lives in the widget's events, so it holds either way.
template <class QtWidget>
class TControl : public QtWidget {
  public:
    using QtWidget::QtWidget;

    // Places the control at left, top of its parent, width x height in size.
    void SetBounds(int left, int top, int width, int height) {
        this->setGeometry(left, top, width, height);
    }
    void SetBounds(const QRect& bounds) { this->setGeometry(bounds); }
    // Shows or hides the control (and its own controls), as their parent allows.
    void SetVisible(bool visible) { this->setVisible(visible); }
    // Takes the control (and its own controls) out of use, or back into it.
    void SetEnabled(bool enabled) { this->setEnabled(enabled); }
    void SetFont(const QFont& font) { this->setFont(font); }
    // Gives the control the keyboard focus, now or once its window is active.
    void SetFocus() { this->setFocus(Qt::OtherFocusReason); }
    // The mouse pointer's shape over the control.
    void SetCursor(Qt::CursorShape shape) { this->setCursor(shape); }
};

}  // namespace kazeruno::vcl
