/*
 * Tests two byte strings for equality with only ASCII a-z folded to A-Z; every other byte must
 * match exactly.
 */
#include "platform/ascii_case.h"

#include <algorithm>

namespace kazeruno {

namespace {

char AsciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads b only as far as the end of a.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return AsciiUpper(x) == AsciiUpper(y);
           });
}

}  // namespace kazeruno
