#pragma once

#include <string>
#include <string_view>

namespace kazeruno {

// Messages on standard error, in the form of the GNU tools' messages: the
// name the program was started by (ProgramName), ": ", then the text.

// "<program>: <text>" and a newline, the line Complain writes.
std::string ComplaintLine(std::string_view text);

// Writes ComplaintLine(text) on standard error in one write, so that lines of
// other writers cannot cut into it; a failure to write is let go. Never raises.
void Complain(std::string_view text) noexcept;

// Writes a refused command line's error, then "Try '<program> --help' for more
// information." (in the user's language), in one write; the exit status
// kExitUsage. Never raises.
int ComplainOfUsage(std::string_view error) noexcept;

}  // namespace kazeruno
