#pragma once

#include <string_view>

namespace kazeruno {

// Whether a and b are the same bytes once ASCII letters are read without
// case; a byte above 127 matches only itself, whatever the character set.
bool SameIgnoringAsciiCase(std::string_view a, std::string_view b);

}  // namespace kazeruno
