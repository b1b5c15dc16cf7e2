/*
 * A push button that runs OnClick through Dispatch on each click and names itself to screen
 * readers without access-key marks.
 */
#include "platform/vcl/button.h"

#include "platform/vcl/caption_text.h"
#include "platform/vcl/dispatch.h"

TButton::TButton(QWidget* parent) : QPushButton(parent) {
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { Dispatch(OnClick); });
}

void TButton::SetCaption(const QString& caption) {
    setText(caption);
    setAccessibleName(AccessibleCaption(caption));
}
