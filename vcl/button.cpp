#include "vcl/button.h"

#include <QKeyEvent>

#include "vcl/accessible_roles.h"
#include "vcl/caption_text.h"
#include "vcl/dispatch.h"
#include "vcl/enter_key.h"

namespace kazeruno::vcl {

TButton::TButton(QWidget* parent) : TControl(parent) {
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { Dispatch(OnClick); });
}

void TButton::SetCaption(const QString& caption) {
    setText(caption);
    setAccessibleName(AccessibleCaption(caption));
    TellNameChanged(*this);
}

void TButton::keyPressEvent(QKeyEvent* event) {
    // As on any desktop, the focused button answers Enter, default or not.
    if (IsEnterKey(*event)) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

}  // namespace kazeruno::vcl
