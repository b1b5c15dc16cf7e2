#pragma once

#include <QFont>

namespace kazeruno {

// The windows' font: "ＭＳ Ｐゴシック", which Linux lacks, stands in for an
// installed Japanese Gothic font (IPAPGothic, else Noto Sans CJK JP).

// The design font at pixelHeight pixels, bold when asked.
QFont DesignFont(int pixelHeight, bool bold = false);

}  // namespace kazeruno
