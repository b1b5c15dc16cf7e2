#pragma once

#include "platform/vcl/form.h"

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

    vcl::TLabel* Label1;
    vcl::TLabel* Label2;
    vcl::TLabel* Label3;
    vcl::TLabel* Label4;
    vcl::TButton* Button1;

    void Label4Click();
    void Button1Click();

  private:
    void CreateWindowFrame();
    void CreateTexts();
    void CreateLink();
    void CreateOkButton();
};

// The home page address, shown by the about window and opened by its link.
extern const char kHomePageAddress[256];

}  // namespace kazeruno
