#pragma once

#include <QString>

class QWidget;

namespace kazeruno::vcl {

// Gives widget a tooltip that shows text literally: a "<b>" in a folder name
// stays those three characters instead of being read as markup.
void SetPlainToolTip(QWidget* widget, const QString& text);

}  // namespace kazeruno::vcl
