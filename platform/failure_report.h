#pragma once

#include <exception>
#include <string>

namespace kazeruno {

// How a failure that reached the event dispatcher is told: its message in the
// error display, and one line on standard error for the session's log.

// The message shown to the user: failure's own text, or the program's text
// for a failure that has none (a foreign exception, an empty what()).
std::string ShownMessage(const std::exception* failure);

// The text of the innermost cause nested in failure (a system error with path
// and reason), or else the shown message: what the log line says.
std::string DiagnosticText(const std::exception* failure);

// Complains of DiagnosticText on standard error, in one line; never raises.
void ReportToStandardError(const std::exception* failure) noexcept;

}  // namespace kazeruno
