#pragma once

#include <QDialog>
#include <QMargins>
#include <QString>
#include <optional>

class QPushButton;

namespace kazeruno::vcl {

enum class TMessageIcon { None, Warning, Stop, Question };

// The answers a box offers.
enum class TMessageButtons {
    Ok,    // "OK": a click, Enter and Escape
    YesNo  // "はい" and "いいえ"; いいえ is the default, so Enter and Escape answer it
};

// A modal message box: optional icon, the text wrapped at half the screen's
// width, and its buttons. It is centred on the screen, frame included once a
// window manager has framed it, wide enough for a title bar to show its
// caption whole, and makes no sound. To the window manager it is a dialog
// alone, which it offers no minimise or maximise. Shown with exec(), which
// gives Accepted for OK or はい.
class TMessageDialog : public QDialog {
  public:
    TMessageDialog(const QString& caption, const QString& text, TMessageIcon icon,
                   TMessageButtons buttons = TMessageButtons::Ok);

    // The text as shown, for whoever needs to read it back.
    QString Text() const { return m_text; }

    // The "OK" button, or "はい".
    QPushButton* OkButton() const { return m_ok; }
    // "いいえ"; nullptr in a box with OK alone.
    QPushButton* NoButton() const { return m_no; }

  protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void CentreOnScreen(const QMargins& frame);
    void CentreAgainOnceFramed();

    QString m_text;
    QPushButton* m_ok = nullptr;
    QPushButton* m_no = nullptr;
    // The frame the box was centred with, until the window manager's own is known.
    std::optional<QMargins> m_assumedFrame;
};

}  // namespace kazeruno::vcl
