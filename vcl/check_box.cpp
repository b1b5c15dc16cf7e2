/*
 * Wraps a Qt check box: a click runs OnClick through Dispatch, and the minimum size follows the
 * size hint after each caption, font or style change.
 */
#include "vcl/check_box.h"

#include <QEvent>

#include "vcl/caption_text.h"
#include "vcl/dispatch.h"

namespace kazeruno::vcl {

TCheckBox::TCheckBox(QWidget* parent) : TControl(parent) {
    connect(this, &QCheckBox::clicked, this, [this] { Dispatch(OnClick); });
}

void TCheckBox::SetCaption(const QString& caption) {
    setText(caption);
    setAccessibleName(AccessibleCaption(caption));
    // setGeometry never goes below the minimum size.
    setMinimumSize(sizeHint());
}

void TCheckBox::changeEvent(QEvent* event) {
    QCheckBox::changeEvent(event);
    // A new font or style changes the space the caption needs, so the minimum size is taken again.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        setMinimumSize(sizeHint());
}

}  // namespace kazeruno::vcl
