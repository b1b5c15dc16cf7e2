#pragma once

#include "platform/vcl/form.h"

class TButton;
class TLabel;

// The about window: the program's name and version, a notice, and a link to
// the home page. A new one is built for every showing; it keeps no state.
class TForm2 : public TForm {
  public:
    TForm2();

    TLabel* Label1;
    TLabel* Label2;
    TLabel* Label3;
    TLabel* Label4;
    TButton* Button1;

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
