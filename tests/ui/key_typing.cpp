/*
 * Types text into a widget by sending it, one code point at a time, a key press and release that
 * carry that character as their text.
 */
#include "key_typing.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace kazeruno {

void TypeCharacters(QWidget* widget, const QString& text) {
    for (const char32_t c : text.toUcs4()) {
        const QString character = QString::fromUcs4(&c, 1);
        // ASCII maps to its upper-case key code, so 'a' gives 65, which is Qt::Key_A; anything
        // from 128 up, such as 画, gets Key_unknown and reaches the widget only through the event's
        // text.
        const int key = c < 128 ? QChar(c).toUpper().unicode() : int(Qt::Key_unknown);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, character);
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, character);
        QApplication::sendEvent(widget, &release);
    }
}

}  // namespace kazeruno
