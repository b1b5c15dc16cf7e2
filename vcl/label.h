#pragma once

#include <QColor>
#include <QLabel>
#include <QRect>
#include <QString>
#include <functional>
#include <optional>

#include "vcl/control.h"

namespace kazeruno::vcl {

// A static text; it can act as a link (colour, underline, hand pointer, OnClick).
// With an OnClick, a screen reader meets it as a link that its press action
// opens; shown while assistive technology is active, such a label also takes
// the focus by Tab, draws a focus frame while it has it, and acts on Enter or
// Space as on a click.
// It sizes itself to its caption in its font (keeping its top-left corner), so
// no font cuts it off.
class TLabel : public TControl<QLabel> {
  public:
    explicit TLabel(QWidget* parent);

    // Runs on a click with the left mouse button.
    std::function<void()> OnClick;

    void SetCaption(const QString& caption);
    QString Caption() const { return text(); }
    // Draws the text in colour, or in a readable variant of it on a dark
    // palette; disabled, the label greys as any other.
    void SetFontColour(const QColor& colour);
    void SetUnderline(bool underline);
    // The control that the caption's access key focuses.
    void SetFocusControl(QWidget* control) { setBuddy(control); }

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void FitToCaption();
    void ApplyFontColour();

    std::optional<QColor> m_fontColour;
};

// A label owned by parent, showing caption at bounds' top-left; bounds' size is
// the designed one, which the caption's own size replaces.
TLabel* NewLabel(QWidget* parent, const QString& caption, QRect bounds);

}  // namespace kazeruno::vcl
