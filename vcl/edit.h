#pragma once

#include <QLineEdit>
#include <QString>
#include <functional>

#include "vcl/control.h"

namespace kazeruno::vcl {

// A one-line edit field. Every character typed into it passes OnKeyPress
// first: printable characters, backspace (8), Ctrl+letter as its control
// character (Ctrl+A = 1 … Ctrl+Z = 26) and what an input method commits. A key
// set to 0 there has no effect at all. Text put in by the program or by the
// field's context menu is not filtered.
class TEdit : public TControl<QLineEdit> {
  public:
    explicit TEdit(QWidget* parent);

    // May change key, or set it to 0 to discard it.
    std::function<void(char32_t& key)> OnKeyPress;
    // Runs after the text has changed, whether typed or set by the program.
    std::function<void()> OnChange;

    QString Text() const { return text(); }
    void SetText(const QString& text) { setText(text); }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

  private:
    // key after OnKeyPress; 0 also when the handler failed.
    char32_t Filtered(char32_t key);
    // text with every character passed through OnKeyPress.
    QString FilteredText(const QString& text);
};

}  // namespace kazeruno::vcl
