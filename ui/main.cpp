#include "platform/translation.h"
#include "platform/vcl/application.h"
#include "platform/vcl/application_title.h"
#include "ui/form1.h"

int main(int argc, char** argv) {
    // Before anything is printed on the terminal, in the user's language.
    kazeruno::UseUserLanguage();
    kazeruno::vcl::TApplication application(argc, argv);
    kazeruno::vcl::SetApplicationTitle(QStringLiteral("Kazeruno"));
    application.CreateForm<kazeruno::TForm1>();
    return application.Run();
}
