#pragma once

#include <QPushButton>
#include <QString>
#include <functional>

#include "vcl/control.h"

namespace kazeruno::vcl {

// A push button; Space or Enter (the keypad's too) presses it while it has the focus.
class TButton : public TControl<QPushButton> {
  public:
    explicit TButton(QWidget* parent);

    std::function<void()> OnClick;

    void SetCaption(const QString& caption);
    QString Caption() const { return text(); }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace kazeruno::vcl
