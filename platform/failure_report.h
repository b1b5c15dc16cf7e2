#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace kazeruno {

// How a failure that reached the event dispatcher is told: its message in the
// error display, and one line on standard error for the session's log.

// The message shown to the user: failure's own text, or the program's text
// for a failure that has none (a foreign exception, an empty what()).
std::string ShownMessage(const std::exception* failure);

// "<program>: <text>", where text is that of the innermost cause nested in
// failure (a system error with path and reason) or else the shown message.
std::string DiagnosticLine(std::string_view program, const std::exception* failure);

// Writes DiagnosticLine and a newline to standard error in one piece; never raises.
void ReportToStandardError(std::string_view program, const std::exception* failure) noexcept;

}  // namespace kazeruno
