/*
 * A check box that runs OnClick through Dispatch on each user click and names itself to screen
 * readers without access-key marks.
 */
#include "platform/vcl/check_box.h"

#include "platform/vcl/caption_text.h"
#include "platform/vcl/dispatch.h"

TCheckBox::TCheckBox(QWidget* parent) : QCheckBox(parent) {
    connect(this, &QCheckBox::clicked, this, [this] { Dispatch(OnClick); });
}

void TCheckBox::SetCaption(const QString& caption) {
    setText(caption);
    setAccessibleName(AccessibleCaption(caption));
}
