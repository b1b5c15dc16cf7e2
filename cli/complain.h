#pragma once

#include <string_view>

namespace kazeruno {

// Writes the program's name, ": " and text on standard error as one line, in the
// form of the GNU tools' messages; a failure to write is let go.
void Complain(std::string_view text);

}  // namespace kazeruno
