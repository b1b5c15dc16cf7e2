/*
 * Builds the windows' font at a pixel size. The first call registers IPAPGothic and Noto Sans CJK
 * JP as substitutes for the design family name.
 */
#include "ui/design_font.h"

#include <QStringList>

namespace kazeruno {

QFont DesignFont(int pixelHeight, bool bold) {
    const QString family = QStringLiteral("ＭＳ Ｐゴシック");
    // Only an empty substitute list is filled, so repeated calls add nothing and earlier
    // substitutions stay.
    if (QFont::substitutes(family).isEmpty())
        QFont::insertSubstitutions(
            family, {QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")});
    QFont font(family);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

}  // namespace kazeruno
