#include "ui/command_line.h"

#include <cerrno>
#include <cstdio>
#include "platform/system_error.h"

#include "core/version.h"
#include "platform/integer_from_text.h"
#include "platform/translation.h"

namespace kazeruno {

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// The options Qt itself takes out of the command line (QGuiApplication,
// QApplication and the X platform), so that their values are not taken for
// FOLDER nor they for unknown options. Qt reads "--name" as "-name" too.
struct TQtOption {
    std::string_view Name;
    bool TakesValue;
};

constexpr TQtOption kQtOptions[] = {
    {"-platform", true},
    {"-platformpluginpath", true},
    {"-platformtheme", true},
    {"-plugin", true},
    {"-qwindowgeometry", true},
    {"-geometry", true},
    {"-qwindowtitle", true},
    {"-title", true},
    {"-qwindowicon", true},
    {"-icon", true},
    {"-session", true},
    {"-style", true},
    {"-stylesheet", true},
    {"-display", true},
    {"-name", true},
    {"-visual", true},
    {"-reverse", false},
    {"-widgetcount", false},
    {"-sync", false},
    {"-nograb", false},
    {"-dograb", false},
    {"-testability", false},
    {"-qmljsdebugger", false},
};

// Qt's options that also come as "-name=value".
constexpr std::string_view kQtJoinedOptions[] = {"-style=", "-stylesheet=", "-qmljsdebugger="};

const TQtOption* FindQtOption(std::string_view word) {
    if (word.starts_with("--"))
        word.remove_prefix(1);
    for (const TQtOption& option : kQtOptions)
        if (option.Name == word)
            return &option;
    return nullptr;
}

bool IsJoinedQtOption(std::string_view word) {
    if (word.starts_with("--"))
        word.remove_prefix(1);
    for (std::string_view prefix : kQtJoinedOptions)
        if (word.starts_with(prefix))
            return true;
    return false;
}

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

TCommandLine Refused(std::string error) {
    TCommandLine command;
    command.Error = std::move(error);
    return command;
}

// Takes FOLDER; false (with the error set) for a second one or an empty one.
bool TakeFolder(TCommandLine& command, bool& folderGiven, const char* word) {
    if (folderGiven) {
        // TRANSLATORS: FOLDER is the operand's name in --help; the extra word in quotes.
        command.Error =
            Formatted(_("extra operand %s: give one FOLDER at most"), Quoted(word).c_str());
        return false;
    }
    if (*word == '\0') {
        command.Error = _("invalid FOLDER '': give a folder, or none for the current one");
        return false;
    }
    folderGiven = true;
    command.Folder = word;
    return true;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const char c =
            text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != prefix[i])
            return false;
    }
    return true;
}

// Percent-decodes a URI's path; false for a broken escape, or one that would
// put a NUL or a "/" into a name.
bool PercentDecoded(std::string_view encoded, std::string& decoded) {
    decoded.clear();
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        if (encoded[i] != '%') {
            decoded += encoded[i];
            continue;
        }
        if (i + 2 >= encoded.size())
            return false;
        const int high = HexDigitValue(encoded[i + 1]);
        const int low = HexDigitValue(encoded[i + 2]);
        if (high < 0 || low < 0)
            return false;
        const char byte = static_cast<char>(high * 16 + low);
        if (byte == '\0' || byte == '/')
            return false;
        decoded += byte;
        i += 2;
    }
    return true;
}

// Writes text to stream; false (errno set) when it did not all arrive.
bool Print(std::FILE* stream, const std::string& text) {
    return std::fputs(text.c_str(), stream) >= 0 && std::fflush(stream) == 0;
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
    command.QtArguments.push_back(argv[0]);
    bool folderGiven = false;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view word(argv[i]);
        if (optionsEnded || word == "-" || !word.starts_with("-")) {
            if (!TakeFolder(command, folderGiven, argv[i]))
                return Refused(command.Error);
        } else if (word == "--") {
            optionsEnded = true;
        } else if (word == "--help") {
            command.Outcome = TCommandOutcome::Help;
            return command;
        } else if (word == "--version") {
            command.Outcome = TCommandOutcome::Version;
            return command;
        } else if (const TQtOption* option = FindQtOption(word)) {
            command.QtArguments.push_back(argv[i]);
            if (option->TakesValue) {
                if (i + 1 >= argc)
                    return Refused(Formatted(_("option %s needs a value"), Quoted(word).c_str()));
                command.QtArguments.push_back(argv[++i]);
            }
        } else if (IsJoinedQtOption(word)) {
            command.QtArguments.push_back(argv[i]);
        } else {
            return Refused(Formatted(_("unknown option %s"), Quoted(word).c_str()));
        }
    }
    command.Outcome = TCommandOutcome::Run;
    return command;
}

int AnswerWithoutWindow(const TCommandLine& command) {
    switch (command.Outcome) {
        case TCommandOutcome::Help:
        case TCommandOutcome::Version: {
            const std::string text = command.Outcome == TCommandOutcome::Help
                                         ? UsageText()
                                         : std::string("kazeruno ") + kVersion + "\n";
            if (Print(stdout, text))
                return 0;
            const int error = errno;
            Print(stderr, "kazeruno: " +
                              Formatted(_("write error: %s"), SystemReason(error).c_str()) + "\n");
            return kExitFailure;
        }
        case TCommandOutcome::UsageError:
            Print(stderr, "kazeruno: " + command.Error + "\n" +
                              _("Try 'kazeruno --help' for more information.") + "\n");
            return kExitUsage;
        case TCommandOutcome::Run:
            break;
    }
    return 0;
}

bool LocalPathOfArgument(std::string_view argument, std::string& path) {
    if (!StartsWithNoCase(argument, "file:")) {
        path = argument;
        return true;
    }
    std::string_view rest = argument.substr(5);
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        const std::size_t slash = rest.find('/');
        if (slash == std::string_view::npos)
            return false;
        const std::string_view host = rest.substr(0, slash);
        if (!host.empty() && !(host.size() == 9 && StartsWithNoCase(host, "localhost")))
            return false;
        rest.remove_prefix(slash);
    }
    if (!rest.starts_with("/") || rest.find_first_of("?#") != std::string_view::npos)
        return false;
    return PercentDecoded(rest, path);
}

}  // namespace kazeruno
