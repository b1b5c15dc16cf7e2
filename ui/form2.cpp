#include "ui/form2.h"

#include <QColor>
#include <QRect>

#include "platform/version.h"
#include "ui/design_colour.h"
#include "ui/design_font.h"
#include "vcl/button.h"
#include "vcl/label.h"
#include "vcl/shell_open.h"

namespace kazeruno {

using namespace vcl;

// The about window takes a home page address of at most 255 characters.
static_assert(sizeof kHomePage <= 256, "the home page's address is longer than 255 characters");

TForm2::TForm2() {
    CreateWindowFrame();
    CreateTexts();
    CreateLink();
    CreateOkButton();
    SetClientSize(226, 155);
    // Measured from the screen's corner, at every opening: no memory of moves.
    SetPosition(192, 107);
}

void TForm2::CreateWindowFrame() {
    setObjectName(QStringLiteral("Form2"));
    SetCaption(QStringLiteral("バージョン情報"));
    SetBorderStyle(TBorderStyle::Dialog);
    UseButtonFaceColour();
    SetFont(DesignFont(12));
}

void TForm2::CreateTexts() {
    // Two ideographic spaces between the name and the version, as designed.
    Label1 =
        NewLabel(Client(), QStringLiteral("Kazeruno\u3000\u3000version") + QLatin1String(kVersion),
                 QRect(8, 16, 188, 12));
    Label2 =
        NewLabel(Client(), QStringLiteral("このソフトはフリーソフトです。"), QRect(8, 40, 140, 12));
    Label3 = NewLabel(Client(), QStringLiteral("最新版は作者HPから入手できます。"),
                      QRect(8, 72, 185, 12));
}

void TForm2::CreateLink() {
    Label4 = NewLabel(Client(), QString::fromUtf8(kHomePage), QRect(8, 96, 206, 12));
    Label4->SetFont(DesignFont(12));
    Label4->SetFontColour(kDesignBlue);
    Label4->SetUnderline(true);
    Label4->SetCursor(Qt::PointingHandCursor);
    Label4->OnClick = [this] { Label4Click(); };
}

void TForm2::CreateOkButton() {
    Button1 = new TButton(Client());
    Button1->SetCaption(QStringLiteral("OK"));
    Button1->SetBounds(40, 120, 145, 25);
    Button1->OnClick = [this] { Button1Click(); };
    setFocusProxy(Button1);
    // The first control the window meets, even where the link can take the focus too.
    Button1->SetFocus();
}

void TForm2::Label4Click() {
    ShellOpen(QString::fromUtf8(kHomePage));
}

void TForm2::Button1Click() {
    Close();
}

}  // namespace kazeruno
