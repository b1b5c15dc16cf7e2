#pragma once

#include <string>

#include "core/creation_request.h"

namespace kazeruno {

// When the progress line is drawn.
enum class TProgressMode { WhenTerminal, Always, Never };

// Parents whose children are made at the same time unless --jobs says otherwise.
constexpr int kDefaultJobs = 8;
// The most --jobs takes: more threads than that only wait on one another.
constexpr int kMaxJobs = 64;

// What one command line asks for.
struct TCliOptions {
    TCreationRequest Request;  // TargetFolder "." when no TARGET was given
    bool TargetGiven = false;  // false: printed paths start with the names
    bool DryRun = false;
    bool Verbose = false;
    bool NulEnds = false;  // -0: printed paths end in NUL rather than a newline
    bool Remove = false;
    TProgressMode Progress = TProgressMode::WhenTerminal;
    int Jobs = kDefaultJobs;  // parents whose children are made at the same time
};

enum class TParseOutcome { Run, Help, Version, UsageError };

// A parsed command line; Error holds the usage error's text without the program's name.
struct TParseResult {
    TParseOutcome Outcome = TParseOutcome::UsageError;
    TCliOptions Options;
    std::string Error;
};

// Reads the command line with getopt_long; touches nothing, prints nothing.
TParseResult ParseCommandLine(int argc, char** argv);

// The text of --help, which the manual page is also made from.
std::string HelpText();

}  // namespace kazeruno
