#include "core/numbered_name.h"

#include <algorithm>
#include <charconv>

namespace kazeruno {

namespace {

// Room for any 32-bit value in decimal, sign included.
constexpr std::size_t kMaxDecimal = 11;

// The longest pad an int32 pair can ask for: a one-digit index under a ten-digit count.
constexpr std::string_view kZeros = "000000000";

std::string_view Decimal(std::int32_t value, char (&buffer)[kMaxDecimal]) {
    const auto result = std::to_chars(buffer, buffer + kMaxDecimal, value);
    return {buffer, static_cast<std::size_t>(result.ptr - buffer)};
}

std::string_view PadFor(std::size_t indexLength, std::int32_t count) {
    char buffer[kMaxDecimal];
    const std::size_t countLength = Decimal(count, buffer).size();
    // Outside 1 <= index <= count the rule has no answer; no pad keeps it total.
    if (countLength <= indexLength)
        return {};
    return kZeros.substr(0, std::min(countLength - indexLength, kZeros.size()));
}

}  // namespace

std::string_view NumberPad(std::int32_t index, std::int32_t count) {
    char buffer[kMaxDecimal];
    return PadFor(Decimal(index, buffer).size(), count);
}

void AppendNumberedName(std::string& out, std::string_view prefix, std::int32_t index,
                        std::int32_t count, std::string_view suffix) {
    char buffer[kMaxDecimal];
    const std::string_view digits = Decimal(index, buffer);
    out.append(prefix).append(PadFor(digits.size(), count)).append(digits).append(suffix);
}

std::string NumberedName(std::string_view prefix, std::int32_t index, std::int32_t count,
                         std::string_view suffix) {
    std::string name;
    name.reserve(prefix.size() + 2 * kMaxDecimal + suffix.size());
    AppendNumberedName(name, prefix, index, count, suffix);
    return name;
}

}  // namespace kazeruno
