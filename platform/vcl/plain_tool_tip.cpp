#include "platform/vcl/plain_tool_tip.h"

#include <QWidget>

namespace kazeruno::vcl {

void SetPlainToolTip(QWidget* widget, const QString& text) {
    // Tooltips guess whether a text is markup; escaped markup is never a guess,
    // and pre-wrap keeps runs of blanks as typed.
    widget->setToolTip(QStringLiteral("<p style=\"white-space:pre-wrap\">") + text.toHtmlEscaped() +
                       QStringLiteral("</p>"));
}

}  // namespace kazeruno::vcl
