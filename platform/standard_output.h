#pragma once

#include <string_view>

namespace kazeruno {

// Standard output as both programs end on it: an answer to --help or
// --version, and a reader that went away.

// Ends the process as a closed pipe ends any other writer: quietly, by
// SIGPIPE; the status to exit with where SIGPIPE is blocked.
int EndByClosedPipe();

// Writes text (the help, or the version line) on standard output; the exit
// status: 0 once all of it is written, else "write error: <reason>" on
// standard error and kExitFailure. A closed pipe ends the process by SIGPIPE.
int PrintAnswer(std::string_view text);

}  // namespace kazeruno
