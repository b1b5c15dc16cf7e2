/*
 * Each function builds a modal TMessageDialog on the stack with its own caption, icon and buttons,
 * runs it with exec(), and returns once that ends.
 */
#include "vcl/message_boxes.h"

#include "vcl/application_title.h"
#include "vcl/message_dialog.h"

namespace kazeruno::vcl {

void ShowWarningBox(const QString& text) {
    TMessageDialog box(QStringLiteral("警告"), text, TMessageIcon::Warning);
    box.exec();
}

void ShowNotice(const QString& text) {
    TMessageDialog box(ApplicationTitle(), text, TMessageIcon::None);
    box.exec();
}

void ShowWarningNotice(const QString& text) {
    TMessageDialog box(ApplicationTitle(), text, TMessageIcon::Warning);
    box.exec();
}

// Only はい accepts; いいえ, Escape and the close box all reject, so they give false.
bool AskYesNo(const QString& caption, const QString& text) {
    TMessageDialog box(caption, text, TMessageIcon::Question, TMessageButtons::YesNo);
    return box.exec() == QDialog::Accepted;
}

}  // namespace kazeruno::vcl
