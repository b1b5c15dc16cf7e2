/*
 * Reads the window program's argv into a TCommandLine and answers the command lines that need no
 * window. ReadCommandLine sorts each word into one of three places: Qt's own arguments, the one
 * FOLDER, or an early help, version or usage-error outcome. It prints nothing. AnswerWithoutWindow
 * then prints help or the version, or complains of a usage error. DisplayAtHand checks that some
 * display answers before Qt starts, and LocalPathOfArgument turns FOLDER into a local path.
 * QtArguments holds pointers into argv, so argv must outlive the command.
 */
#include "ui/command_line.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/complain.h"
#include "platform/file_uri.h"
#include "platform/quoted.h"
#include "platform/standard_output.h"
#include "platform/translation.h"
#include "platform/version.h"
#include "vcl/application_arguments.h"
#include "vcl/window_system.h"

namespace kazeruno {

namespace {

// A fresh command keeps its default Outcome, UsageError, and only the error text. Any Folder or
// QtArguments gathered before the refusal are dropped.
TCommandLine Refused(std::string error) {
    TCommandLine command;
    command.Error = std::move(error);
    return command;
}

// Takes FOLDER; false (with the error set) for a second one or an empty one.
bool TakeFolder(TCommandLine& command, bool& folderGiven, const char* word) {
    // A second FOLDER is refused even when it equals the first, so `kazeruno a a` is a usage
    // error.
    if (folderGiven) {
        // TRANSLATORS: FOLDER is the operand's name in --help; the extra word in quotes.
        command.Error =
            Formatted(_("extra operand %s: give one FOLDER at most"), Quoted(word).c_str());
        return false;
    }
    // An explicit empty word, as in `kazeruno ""`, is refused rather than read as "no FOLDER".
    if (*word == '\0') {
        command.Error = _("invalid FOLDER '': give a folder, or none for the current one");
        return false;
    }
    folderGiven = true;
    command.Folder = word;
    return true;
}

// The --help text, in parts, so that a change to one leaves the translations
// of the others standing.
std::string UsageText() {
    // TRANSLATORS: the options' names stay as they are; keep the lines within
    // 80 columns (a Japanese character takes two).
    std::string text = _(R"(Usage: kazeruno [OPTION]... [FOLDER]
)");
    text += _(R"(Open the Kazeruno window, which creates a batch of sequentially numbered
folders (BackUP01 ... BackUP10), optionally each with numbered child folders.
With FOLDER, a path or a file:// URI, the folder picker starts in FOLDER and
the batch goes there; a FOLDER that cannot be opened is reported in a warning
and the window starts in the current folder.
)");
    text += '\n';
    text += _(R"(      --help     display this help and exit
      --version  output version information and exit
)");
    text += '\n';
    text += _(R"(Qt's own options, such as -platform NAME, -style NAME or -reverse, may stand
before FOLDER; "--" ends the options.
)");
    text += '\n';
    text += _(R"(Exit status:
 0  the window was closed, or --help or --version
 2  a usage error; no window was opened
)");
    text += '\n';
    text += _(R"(For scripts and terminals, see kazeruno-batch(1).
)");
    return text;
}

}  // namespace

TCommandLine ReadCommandLine(int argc, char** argv) {
    TCommandLine command;
    // Qt expects the program's name first, so argv[0] leads the list before any option.
    command.QtArguments.push_back(argv[0]);
    bool folderGiven = false;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view word(argv[i]);
        // A lone "-", any word after "--", and any word not starting with "-" is FOLDER. So
        // `kazeruno -- --help` asks for a folder named "--help".
        if (optionsEnded || word == "-" || !word.starts_with("-")) {
            // Refused rebuilds the command from the error, so the outcome becomes UsageError and
            // the partial Folder is dropped.
            if (!TakeFolder(command, folderGiven, argv[i]))
                return Refused(command.Error);
        } else if (word == "--") {
            optionsEnded = true;
        } else if (word == "--help") {
            // The answer comes at once and later words are never read: `kazeruno --help --bogus`
            // shows help, not an error.
            command.Outcome = TCommandOutcome::Help;
            return command;
        } else if (word == "--version") {
            command.Outcome = TCommandOutcome::Version;
            return command;
        } else if (const vcl::TQtOption* option = vcl::FindQtOption(word)) {
            command.QtArguments.push_back(argv[i]);
            if (option->TakesValue) {
                // The option is the last word, so it has no value to take.
                if (i + 1 >= argc)
                    return Refused(Formatted(_("option %s needs a value"), Quoted(word).c_str()));
                command.QtArguments.push_back(argv[++i]);
            }
        } else if (vcl::IsJoinedQtOption(word)) {
            command.QtArguments.push_back(argv[i]);
        } else {
            return Refused(Formatted(_("unknown option %s"), Quoted(word).c_str()));
        }
    }
    // Run is set only once every word has been read. Every earlier return leaves Help, Version or
    // UsageError.
    command.Outcome = TCommandOutcome::Run;
    return command;
}

// The exit status is whatever PrintAnswer or ComplainOfUsage returns. A Run command prints nothing
// and yields 0.
int AnswerWithoutWindow(const TCommandLine& command) {
    switch (command.Outcome) {
        case TCommandOutcome::Help:
            return PrintAnswer(UsageText());
        case TCommandOutcome::Version:
            return PrintAnswer(std::string("kazeruno ") + kVersion + "\n");
        case TCommandOutcome::UsageError:
            return ComplainOfUsage(command.Error);
        case TCommandOutcome::Run:
            break;
    }
    return 0;
}

// An empty list gets the message that no display is set. Otherwise every tried name is listed.
std::string NoDisplayText(const std::vector<vcl::TDisplayName>& tried) {
    if (tried.empty()) {
        return _(
            "cannot open a window: no display is set (DISPLAY and WAYLAND_DISPLAY are "
            "both unset); kazeruno-batch makes folders without one");
    }
    std::string displays;
    for (const vcl::TDisplayName& display : tried) {
        if (!displays.empty())
            displays += ", ";
        // A name given by an option is followed by a blank, and one from a variable by "=". An
        // unnamed one is only quoted. For example, {"DISPLAY", ":1"} gives DISPLAY=':1'.
        if (display.NamedBy.starts_with('-'))
            displays += display.NamedBy + " ";
        else if (!display.NamedBy.empty())
            displays += display.NamedBy + "=";
        displays += Quoted(display.Name);
    }
    // TRANSLATORS: %s lists the displays tried, as DISPLAY=':1', WAYLAND_DISPLAY='wayland-1'.
    return Formatted(_("cannot open a window: no display answers at %s; kazeruno-batch makes "
                       "folders without one"),
                     displays.c_str());
}

bool DisplayAtHand(const TCommandLine& command) {
    // The copy gives a plain char** for DisplaysToTry. On the const command, data() yields only
    // char* const*.
    std::vector<char*> arguments = command.QtArguments;
    const auto tried = vcl::DisplaysToTry(static_cast<int>(arguments.size()), arguments.data(),
                                          vcl::TDisplayEnvironment::Current());
    // No list at all counts as a display at hand, and so does a single display that answers among
    // those tried.
    if (!tried || std::any_of(tried->begin(), tried->end(), vcl::DisplayAnswers))
        return true;
    Complain(NoDisplayText(*tried));
    return false;
}

bool LocalPathOfArgument(std::string_view argument, std::string& path) {
    if (!IsFileUri(argument)) {
        path = argument;
        return true;
    }
    std::optional<std::string> local = LocalPathOfFileUri(argument);
    if (!local)
        return false;
    path = std::move(*local);
    return true;
}

}  // namespace kazeruno
