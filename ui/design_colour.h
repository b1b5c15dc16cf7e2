#pragma once

#include <QColor>

namespace kazeruno {

// The windows' blue: the labels that name a field or the folder picker, and the link.
inline const QColor kDesignBlue(0, 0, 255);

}  // namespace kazeruno
