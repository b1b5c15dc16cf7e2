#include "vcl/plain_tool_tip.h"

#include <QStringList>
#include <QTextBoundaryFinder>
#include <QWidget>

namespace kazeruno::vcl {

namespace {

// Where the next line of rest ends: at the last blank within the length, else
// at the last place the script lets a line break, else at the length itself.
qsizetype LineEnd(const QString& rest) {
    if (const qsizetype blank = rest.lastIndexOf(u' ', kToolTipLineLength); blank > 0)
        return blank;
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, rest);
    breaks.setPosition(kToolTipLineLength);
    if (!breaks.isAtBoundary())
        breaks.toPreviousBoundary();
    return breaks.position() > 0 ? breaks.position() : kToolTipLineLength;
}

}  // namespace

QString ToolTipLines(const QString& text) {
    QStringList lines;
    for (QString rest : text.split(u'\n')) {
        while (rest.size() > kToolTipLineLength) {
            const qsizetype end = LineEnd(rest);
            lines << rest.left(end);
            // The blank a line ends at is not carried to the next.
            rest = rest.mid(end < rest.size() && rest[end] == u' ' ? end + 1 : end);
        }
        lines << rest;
    }
    return lines.join(u'\n');
}

void SetPlainToolTip(QWidget* widget, const QString& text) {
    // Tooltips guess whether a text is markup; escaped markup is never a guess.
    // "pre" keeps runs of blanks as typed and lets no line wrap where Qt's
    // tooltip would, at a fraction of the width, inside a word.
    widget->setToolTip(QStringLiteral("<p style=\"white-space:pre\">") +
                       ToolTipLines(text).toHtmlEscaped() + QStringLiteral("</p>"));
}

}  // namespace kazeruno::vcl
