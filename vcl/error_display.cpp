#include "vcl/error_display.h"

#include "vcl/application_title.h"
#include "vcl/message_dialog.h"

namespace kazeruno::vcl {

QString ErrorDisplayText(const QString& message) {
    if (message.isEmpty())
        return message;
    const QList<uint> codePoints = message.right(2).toUcs4();
    return codePoints.back() > U'.' ? message + u'.' : message;
}

void ShowErrorDisplay(const std::string& message) noexcept {
    try {
        TMessageDialog box(ApplicationTitle(), ErrorDisplayText(QString::fromStdString(message)),
                           TMessageIcon::Stop);
        box.exec();
    } catch (...) {
        // Out of memory while reporting: there is nothing left to tell the user with.
    }
}

}  // namespace kazeruno::vcl
