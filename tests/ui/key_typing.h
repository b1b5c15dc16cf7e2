#pragma once

#include <QString>

class QWidget;

namespace kazeruno {

// Types text into widget as key events, one per character, each carrying its
// character as text; unlike QTest::keyClicks this takes any character.
void TypeCharacters(QWidget* widget, const QString& text);

}  // namespace kazeruno
