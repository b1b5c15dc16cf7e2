#pragma once

#include <QMenuBar>
#include <QString>

namespace kazeruno::vcl {

class TForm;
class TMenuItem;

// The menu bar of a form, placed above its client area.
class TMainMenu : public QMenuBar {
  public:
    explicit TMainMenu(TForm* form);

    // Adds an item at the end of the bar; it opens a drop-down once it has items of its own.
    TMenuItem* Add(const QString& caption);
};

}  // namespace kazeruno::vcl
