#pragma once

#include <string_view>

namespace kazeruno {

// The name the program was started by, without its folder ("kazeruno-batch"),
// as the start of every message it writes on standard error.
std::string_view ProgramName() noexcept;

}  // namespace kazeruno
