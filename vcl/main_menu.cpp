/*
 * A form's menu bar: it hands itself to the form when built and holds the top-level items it
 * creates.
 */
#include "vcl/main_menu.h"

#include "vcl/form.h"
#include "vcl/menu_item.h"

namespace kazeruno::vcl {

TMainMenu::TMainMenu(TForm* form) : QMenuBar(form) {
    form->SetMenuBar(this);
}

TMenuItem* TMainMenu::Add(const QString& caption) {
    auto* item = new TMenuItem(caption, this);
    addAction(item);
    return item;
}

}  // namespace kazeruno::vcl
