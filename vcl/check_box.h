#pragma once

#include <QCheckBox>
#include <QString>
#include <functional>

#include "vcl/control.h"

namespace kazeruno::vcl {

// A check box. OnClick runs when the user changes the state, not when the
// program sets it. It is never smaller than its caption needs, whatever size
// it is given, so no font cuts the caption off.
class TCheckBox : public TControl<QCheckBox> {
  public:
    explicit TCheckBox(QWidget* parent);

    std::function<void()> OnClick;

    void SetCaption(const QString& caption);
    bool Checked() const { return isChecked(); }
    void SetChecked(bool checked) { setChecked(checked); }

  protected:
    void changeEvent(QEvent* event) override;
};

}  // namespace kazeruno::vcl
