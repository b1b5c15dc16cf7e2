#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "vcl/application_arguments.h"

namespace kazeruno {

// What the window program's command line asks for.
enum class TCommandOutcome { Run, Help, Version, UsageError };

// A read command line. QtArguments point into the argv it was read from.
struct TCommandLine {
    TCommandOutcome Outcome = TCommandOutcome::UsageError;
    std::vector<char*> QtArguments;  // the program's name and Qt's own options, for Qt
    std::string Folder;              // FOLDER as given (path or file:// URI); empty when none
    std::string Error;               // a usage error's text, without the program's name
};

// Reads `kazeruno [OPTION]... [FOLDER]`: --help, --version, "--", Qt's own
// options with their values, and at most one FOLDER. Touches nothing, prints
// nothing and needs no display.
TCommandLine ReadCommandLine(int argc, char** argv);

// Answers a command line that opens no window (help, version, usage error) on
// standard output or standard error; the exit status.
int AnswerWithoutWindow(const TCommandLine& command);

// The line that says no window can open for want of a display: that none is
// named, or which were tried and did not answer; and that kazeruno-batch
// needs none.
std::string NoDisplayText(const std::vector<vcl::TDisplayName>& tried);

// Whether the window can open: true when the platform Qt would use needs no
// display, or a display it would try answers; otherwise writes NoDisplayText
// on standard error and is false. Before Qt starts, which would abort.
bool DisplayAtHand(const TCommandLine& command);

// The local path a FOLDER argument names: a file:// URI (no host, or
// localhost) percent-decoded, anything else as it stands. False for a file://
// URI that names no local path or is malformed.
bool LocalPathOfArgument(std::string_view argument, std::string& path);

}  // namespace kazeruno
