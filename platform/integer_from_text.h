#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kazeruno {

// Reads a 32-bit signed integer the way the program's count fields and
// settings file expect: leading spaces, at most one sign, then decimal digits
// in range (leading zeros allowed) or a hexadecimal mark ("$", "x", "X", "0x",
// "0X") with one to eight significant digits, whose sign is ignored and whose
// top bit makes the value negative. Nothing may follow the digits.

// The value of one hexadecimal digit (0-9, a-f, A-F), or -1 for any other character.
int HexDigitValue(char c);

// The integer in text, or nothing when it does not read; never raises.
std::optional<std::int32_t> TryIntegerFromText(std::string_view text);

}  // namespace kazeruno
