#pragma once

#include <QColor>
#include <QLabel>
#include <QRect>
#include <QString>
#include <functional>
#include <optional>

// A static text; it can act as a link (colour, underline, hand pointer, OnClick).
// With AutoSize (the default) it keeps its top-left corner and takes the size
// of its caption, whatever the font.
class TLabel : public QLabel {
  public:
    explicit TLabel(QWidget* parent);

    // Runs on a click with the left mouse button.
    std::function<void()> OnClick;

    void SetCaption(const QString& caption);
    QString Caption() const { return text(); }
    // Draws the text in colour, or in a readable variant of it on a dark palette.
    void SetFontColour(const QColor& colour);
    void SetUnderline(bool underline);
    // Whether the size follows the caption and the font; on by default.
    void SetAutoSize(bool autoSize);

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void FitToCaption();
    void ApplyFontColour();

    bool m_autoSize = true;
    std::optional<QColor> m_fontColour;
};

// A label owned by parent, showing caption at bounds' top-left; bounds' size
// holds only while AutoSize is off.
TLabel* NewLabel(QWidget* parent, const QString& caption, QRect bounds);
