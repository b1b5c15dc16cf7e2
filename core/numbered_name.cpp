#include "core/numbered_name.h"

#include <algorithm>
#include <charconv>

namespace kazeruno {

namespace {

// The longest pad an int32 pair can ask for: a one-digit index under a ten-digit count.
constexpr std::string_view kZeros = "000000000";

std::string_view Decimal(std::int32_t value, char (&buffer)[kLongestNumber]) {
    const auto result = std::to_chars(buffer, buffer + kLongestNumber, value);
    return {buffer, static_cast<std::size_t>(result.ptr - buffer)};
}

std::string_view PadFor(std::size_t indexLength, std::int32_t count) {
    const std::size_t width = NumberWidth(count);
    // Outside 1 <= index <= count the rule has no answer; no pad keeps it total.
    if (width <= indexLength)
        return {};
    return kZeros.substr(0, std::min(width - indexLength, kZeros.size()));
}

}  // namespace

std::size_t NumberWidth(std::int32_t count) {
    char buffer[kLongestNumber];
    return Decimal(count, buffer).size();
}

void AppendNumberedName(std::string& out, std::string_view prefix, std::int32_t index,
                        std::int32_t count, std::string_view suffix) {
    char buffer[kLongestNumber];
    const std::string_view digits = Decimal(index, buffer);
    out.append(prefix).append(PadFor(digits.size(), count)).append(digits).append(suffix);
}

std::string NumberedName(std::string_view prefix, std::int32_t index, std::int32_t count,
                         std::string_view suffix) {
    std::string name;
    name.reserve(prefix.size() + kLongestNumber + suffix.size());
    AppendNumberedName(name, prefix, index, count, suffix);
    return name;
}

std::int32_t IndexOfName(std::string_view name, std::string_view prefix, std::int32_t count,
                         std::string_view suffix) {
    // Within a series every number has the count's width, pad included.
    const std::size_t width = NumberWidth(count);
    if (count < 1 || name.size() != prefix.size() + width + suffix.size() ||
        !name.starts_with(prefix) || !name.ends_with(suffix)) {
        return 0;
    }
    std::int64_t index = 0;
    for (const char digit : name.substr(prefix.size(), width)) {
        if (digit < '0' || digit > '9')
            return 0;
        index = index * 10 + (digit - '0');
    }
    return index <= count ? static_cast<std::int32_t>(index) : 0;
}

}  // namespace kazeruno
