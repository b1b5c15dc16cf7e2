#pragma once

#include <QDialog>
#include <QString>

class QPushButton;

enum class TMessageIcon { None, Warning, Stop };

// A modal message box: optional icon, the text wrapped at half the screen's
// width, and one "OK" button answering a click, Enter and Escape. It is centred
// on the screen and makes no sound. Shown with exec().
class TMessageDialog : public QDialog {
  public:
    TMessageDialog(const QString& caption, const QString& text, TMessageIcon icon);

    // The text as shown, for whoever needs to read it back.
    QString Text() const { return m_text; }

    // The one button.
    QPushButton* OkButton() const { return m_ok; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void CentreOnScreen();

    QString m_text;
    QPushButton* m_ok = nullptr;
};
