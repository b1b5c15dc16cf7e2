#pragma once

#include "vcl/form.h"

namespace kazeruno {

namespace vcl {
class TButton;
class TLabel;
}  // namespace vcl

// The about window: the program's name and version, a notice, and a link to
// the home page. A new one is built for every showing; it keeps no state.
class TForm2 : public vcl::TForm {
  public:
    TForm2();

    // The controls, named as designed; owned by the window through Qt parents.
    vcl::TLabel* Label1;    // name and version, "Kazeruno　　version…"
    vcl::TLabel* Label2;    // "このソフトはフリーソフトです。"
    vcl::TLabel* Label3;    // where the newest version is to be had
    vcl::TLabel* Label4;    // the home page address, a link
    vcl::TButton* Button1;  // OK: closes the window

    // Opens the home page in the user's browser.
    void Label4Click();
    // Closes the window.
    void Button1Click();

  private:
    void CreateWindowFrame();
    void CreateTexts();
    void CreateLink();
    void CreateOkButton();
};

}  // namespace kazeruno
