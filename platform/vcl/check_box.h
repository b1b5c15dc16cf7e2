#pragma once

#include <QCheckBox>
#include <QString>
#include <functional>

// A check box. OnClick runs when the user changes the state, not when the
// program sets it.
class TCheckBox : public QCheckBox {
  public:
    explicit TCheckBox(QWidget* parent);

    std::function<void()> OnClick;

    void SetCaption(const QString& caption);
    bool Checked() const { return isChecked(); }
    void SetChecked(bool checked) { setChecked(checked); }
};
