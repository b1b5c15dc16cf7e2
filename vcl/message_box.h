#pragma once

#include <QDialog>
#include <QString>
#include <string>

#include "vcl/form.h"

class QPushButton;

namespace kazeruno::vcl {

enum class TMessageIcon { None, Warning, Stop, Question };

// What kind of message a box with icon holds, in a word a screen reader speaks
// ("警告", "エラー", "質問"; a box without an icon is "情報").
QString KindName(TMessageIcon icon);

// The answers a box offers.
enum class TMessageButtons {
    Ok,    // "OK": a click, Enter and Escape
    YesNo  // "はい" and "いいえ"; いいえ is the default, so Enter and Escape answer it
};

// A modal message box: optional icon, the text, and its buttons. The text is
// wrapped at half the screen's width and, beyond half its height, shortened in
// its middle, so that the whole box and its buttons are on the screen. The box
// is centred on the screen, frame included once a window manager has framed
// it, wide enough for a title bar to show its caption whole, and makes no
// sound. To the window manager it is a dialog alone, which it offers no
// minimise or maximise. To a screen reader it is an alert, named by its
// caption and kind, read whole as it appears, and its text is the whole text;
// made while the program's end is pending, which closes it at once, it is a
// notification, which a screen reader reads as it appears without the focus
// in it. Shown with exec(), which gives Accepted for OK or はい.
class TMessageBox : public QDialog {
  public:
    TMessageBox(const QString& caption, const QString& text, TMessageIcon icon,
                TMessageButtons buttons = TMessageButtons::Ok);

    // The text the box was given, whole, for whoever needs to read it back.
    QString Text() const { return m_text; }

    // The "OK" button, or "はい".
    QPushButton* OkButton() const { return m_ok; }
    // "いいえ"; nullptr in a box with OK alone.
    QPushButton* NoButton() const { return m_no; }

    // Whether the user closed the box (an answer, Escape, its close box),
    // rather than the program's end.
    bool Answered() const { return m_answered; }
    // Whether the box was made while the program's end was pending.
    bool Passing() const { return m_passing; }

    void done(int result) override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QString m_text;
    QPushButton* m_ok = nullptr;
    QPushButton* m_no = nullptr;
    bool m_answered = false;
    const bool m_passing = TForm::ProgramEnding();
};

// The kinds of box, each returning when the user has closed it. QDialog::exec()
// returns at once when the program's end is already pending, so a notice shown
// after the main window closed does not wait for the user; it waits only for a
// screen reader to have read it (see AnswerAccessibilityBeforeEnd).

// The warning box: caption "警告", the warning icon, one OK button.
void ShowWarningBox(const QString& text);

// A notice: the application title as caption, no icon, one OK button.
void ShowNotice(const QString& text);

// A notice of something that went wrong: as ShowNotice, with the warning icon.
void ShowWarningNotice(const QString& text);

// A question with the answers "はい" and "いいえ" (the default, also Enter and
// Escape), under caption, with the question icon; true for はい.
bool AskYesNo(const QString& caption, const QString& text);

// The general error display: the application title as caption, the stop icon
// and one OK button.

// The text it shows for message: message plus "." when its last character sorts above ".".
QString ErrorDisplayText(const QString& message);

// Shows message (UTF-8) and returns when the user has closed the box; never raises.
void ShowErrorDisplay(const std::string& message) noexcept;

}  // namespace kazeruno::vcl
