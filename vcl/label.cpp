#include "vcl/label.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include "vcl/accessible_roles.h"
#include "vcl/caption_text.h"
#include "vcl/dispatch.h"
#include "vcl/readable_colour.h"

namespace kazeruno::vcl {

TLabel::TLabel(QWidget* parent) : TControl(parent) {
    UseAccessibleRoles();
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextFormat(Qt::PlainText);
}

void TLabel::SetCaption(const QString& caption) {
    setText(caption);
    setAccessibleName(AccessibleCaption(caption));
    FitToCaption();
}

void TLabel::SetFontColour(const QColor& colour) {
    m_fontColour = colour;
    ApplyFontColour();
}

void TLabel::SetUnderline(bool underline) {
    QFont underlined = font();
    underlined.setUnderline(underline);
    setFont(underlined);
}

void TLabel::FitToCaption() {
    resize(sizeHint());
}

void TLabel::ApplyFontColour() {
    if (!m_fontColour)
        return;
    // The window text to stand for black comes from the parent: this label's
    // own palette holds the colour chosen last time.
    QPalette inherited = parentWidget() ? parentWidget()->palette() : QApplication::palette();
    inherited.setColor(QPalette::Window, palette().color(QPalette::Window));
    const QColor readable = ReadableTextColour(*m_fontColour, inherited);
    // Setting the palette comes back here as a palette change: stop once it holds.
    if (palette().color(QPalette::Active, QPalette::WindowText) == readable &&
        palette().isBrushSet(QPalette::Active, QPalette::WindowText))
        return;
    // Only the text colour of an enabled label is the label's own; the rest,
    // the disabled grey included, follows its parent.
    QPalette colours;
    colours.setColor(QPalette::Active, QPalette::WindowText, readable);
    colours.setColor(QPalette::Inactive, QPalette::WindowText, readable);
    setPalette(colours);
}

void TLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Dispatch(OnClick);
}

void TLabel::showEvent(QShowEvent* event) {
    QLabel::showEvent(event);
    // The designed link is the mouse's alone; a screen reader's user, who has
    // no mouse, reaches it with Tab.
    setFocusPolicy(OnClick && QAccessible::isActive() ? Qt::TabFocus : Qt::NoFocus);
}

void TLabel::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            if (OnClick) {
                Dispatch(OnClick);
                return;
            }
            break;
        default:
            break;
    }
    QLabel::keyPressEvent(event);
}

void TLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QStylePainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}

void TLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        FitToCaption();
    else if (event->type() == QEvent::PaletteChange)
        ApplyFontColour();
}

TLabel* NewLabel(QWidget* parent, const QString& caption, QRect bounds) {
    auto* label = new TLabel(parent);
    label->SetBounds(bounds);
    label->SetCaption(caption);
    return label;
}

}  // namespace kazeruno::vcl
