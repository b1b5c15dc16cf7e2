#pragma once

#include <QString>

class QWidget;

namespace kazeruno::vcl {

// Characters a tooltip line holds before it is broken.
constexpr int kToolTipLineLength = 80;

// text with each line longer than kToolTipLineLength broken between words
// (at a blank where there is one, else where the script allows a break).
QString ToolTipLines(const QString& text);

// Gives widget a tooltip that shows text literally: a "<b>" in a folder name
// stays those three characters instead of being read as markup. Lines of up to
// kToolTipLineLength characters stay whole; longer ones break as ToolTipLines says.
void SetPlainToolTip(QWidget* widget, const QString& text);

}  // namespace kazeruno::vcl
