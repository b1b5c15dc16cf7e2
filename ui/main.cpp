// kazeruno: the window program. The command line is read before Qt starts, so
// that --help, --version and usage errors need no display, and a missing
// display is told in one line rather than by Qt's abort.

#include "platform/exit_status.h"
#include "platform/translation.h"
#include "ui/command_line.h"
#include "ui/form1.h"
#include "ui/start_folder.h"
#include "vcl/application.h"
#include "vcl/application_title.h"
#include "vcl/message_box.h"

namespace kazeruno {

int Main(int argc, char** argv) {
    // Before anything is printed on the terminal, in the user's language.
    UseUserLanguage();
    TCommandLine command = ReadCommandLine(argc, argv);
    if (command.Outcome != TCommandOutcome::Run)
        return AnswerWithoutWindow(command);
    if (!DisplayAtHand(command))
        return kExitFailure;

    int qtCount = static_cast<int>(command.QtArguments.size());
    command.QtArguments.push_back(nullptr);
    vcl::TApplication application(qtCount, command.QtArguments.data());
    vcl::SetApplicationTitle(kProgramTitle);
    if (!command.Folder.empty()) {
        // Before the main window, whose folder picker starts in the current directory.
        try {
            EnterStartFolder(command.Folder);
        } catch (const EStartFolderError& error) {
            vcl::ShowWarningBox(QString::fromStdString(StartFolderWarning(error)));
        }
    }
    application.CreateForm<TForm1>();
    return application.Run();
}

}  // namespace kazeruno

int main(int argc, char** argv) {
    return kazeruno::Main(argc, argv);
}
