#pragma once

#include <QString>

namespace kazeruno::vcl {

// Modal message boxes with one OK button, each returning when the user has closed it.
// QDialog::exec() returns at once when the program's end is already pending,
// so a notice shown after the main window closed does not wait for the user.

// The warning box: caption "警告" and the warning icon.
void ShowWarningBox(const QString& text);

// A notice: the application title as caption and no icon.
void ShowNotice(const QString& text);

// A notice of something that went wrong: as ShowNotice, with the warning icon.
void ShowWarningNotice(const QString& text);

// A question with the answers "はい" and "いいえ" (the default, also Enter and
// Escape), under caption, with the question icon; true for はい.
bool AskYesNo(const QString& caption, const QString& text);

}  // namespace kazeruno::vcl
