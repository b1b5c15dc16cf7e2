/*
 * Static text that can act as a link: a plain-text caption named to screen readers without
 * access-key marks, a changeable colour and underline, and left clicks dispatched to OnClick.
 */
#include "platform/vcl/label.h"

#include <QMouseEvent>

#include "platform/vcl/caption_text.h"
#include "platform/vcl/dispatch.h"

TLabel::TLabel(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A caption is never read as rich text, whatever it contains.
    setTextFormat(Qt::PlainText);
}

void TLabel::SetCaption(const QString& caption) {
    setText(caption);
    setAccessibleName(AccessibleCaption(caption));
}

void TLabel::SetFontColour(const QColor& colour) {
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, colour);
    setPalette(colours);
}

void TLabel::SetUnderline(bool underline) {
    QFont underlined = font();
    underlined.setUnderline(underline);
    setFont(underlined);
}

void TLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // Only a release inside the label counts, so a press dragged off it clicks nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Dispatch(OnClick);
}

TLabel* NewLabel(QWidget* parent, const QString& caption, QRect bounds) {
    auto* label = new TLabel(parent);
    label->SetCaption(caption);
    label->setGeometry(bounds);
    return label;
}
