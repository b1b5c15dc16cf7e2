#include "platform/vcl/application.h"
#include "ui/form1.h"

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    TApplication::SetTitle(QStringLiteral("Kazeruno"));
    application.CreateForm<TForm1>();
    return application.Run();
}
