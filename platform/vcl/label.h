#pragma once

#include <QColor>
#include <QLabel>
#include <QRect>
#include <QString>
#include <functional>

// A static text; it can act as a link (colour, underline, hand pointer, OnClick).
class TLabel : public QLabel {
  public:
    explicit TLabel(QWidget* parent);

    // Runs on a click with the left mouse button.
    std::function<void()> OnClick;

    void SetCaption(const QString& caption);
    QString Caption() const { return text(); }
    void SetFontColour(const QColor& colour);
    void SetUnderline(bool underline);

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// A label owned by parent, showing caption at bounds.
TLabel* NewLabel(QWidget* parent, const QString& caption, QRect bounds);
