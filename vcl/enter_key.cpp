/*
 * Matches Return or keypad Enter with only the keypad modifier masked out, so Shift+Enter does not
 * match.
 */
#include "vcl/enter_key.h"

#include <QKeyEvent>

namespace kazeruno::vcl {

bool IsEnterKey(const QKeyEvent& event) {
    const int key = event.key();
    return (key == Qt::Key_Return || key == Qt::Key_Enter) &&
           (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

}  // namespace kazeruno::vcl
