#pragma once

#include <QDialog>
#include <QMargins>
#include <QString>
#include <optional>

class QPushButton;

namespace kazeruno::vcl {

enum class TMessageIcon { None, Warning, Stop };

// A modal message box: optional icon, the text wrapped at half the screen's
// width, and one "OK" button answering a click, Enter and Escape. It is centred
// on the screen, frame included once a window manager has framed it, wide
// enough for a title bar to show its caption whole, and makes no sound.
// Shown with exec().
class TMessageDialog : public QDialog {
  public:
    TMessageDialog(const QString& caption, const QString& text, TMessageIcon icon);

    // The text as shown, for whoever needs to read it back.
    QString Text() const { return m_text; }

    // The one button.
    QPushButton* OkButton() const { return m_ok; }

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
    // The frame the box was centred with, until the window manager's own is known.
    std::optional<QMargins> m_assumedFrame;
};

}  // namespace kazeruno::vcl
