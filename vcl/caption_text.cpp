/*
 * Drops each "&" and keeps the character after it, so "&&" gives "&" and a lone final "&" stays.
 */
#include "vcl/caption_text.h"

namespace kazeruno::vcl {

QString AccessibleCaption(const QString& caption) {
    QString spoken;
    spoken.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        spoken += caption[i];
    }
    return spoken;
}

}  // namespace kazeruno::vcl
