/*
 * Parses 32-bit integers from text. TryIntegerFromText skips leading spaces and one sign, then
 * picks ReadHex or ReadDecimal depending on whether a hexadecimal mark follows. Both readers
 * refuse an empty digit run, any foreign character and any trailing text, and they return nothing
 * rather than raising.
 */
#include "platform/integer_from_text.h"

namespace kazeruno {

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

namespace {

// Length of the hexadecimal mark at the start of digits, or 0 when there is none.
std::size_t HexMarkLength(std::string_view digits) {
    if (digits.starts_with("0x") || digits.starts_with("0X"))
        return 2;
    if (digits.starts_with('$') || digits.starts_with('x') || digits.starts_with('X'))
        return 1;
    return 0;
}

std::optional<std::int32_t> ReadHex(std::string_view digits) {
    if (digits.empty())
        return std::nullopt;
    std::uint32_t value = 0;
    int significant = 0;
    for (char c : digits) {
        const int d = HexDigitValue(c);
        if (d < 0)
            return std::nullopt;
        // Leading zeros do not count, so "00000000FF" reads as 255, while nine significant digits
        // would need more than 32 bits.
        if (significant > 0 || d != 0)
            ++significant;
        if (significant > 8)
            return std::nullopt;
        // At most eight significant digits are shifted in, so no set bit is ever shifted out of
        // the 32.
        value = (value << 4) | static_cast<std::uint32_t>(d);
    }
    // The conversion turns a set top bit negative: "FFFFFFFF" gives -1.
    return static_cast<std::int32_t>(value);
}

std::optional<std::int32_t> ReadDecimal(std::string_view digits, bool negative) {
    if (digits.empty())
        return std::nullopt;
    // One past the largest magnitude, so that -2147483648 still fits.
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    std::int64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        // The value is checked after every digit, so it never gets past about ten times the limit
        // and stays well inside int64.
        if (value > limit)
            return std::nullopt;
    }
    // For "-2147483648" the value equals the limit, and its negation is the smallest int32.
    return static_cast<std::int32_t>(negative ? -value : value);
}

}  // namespace

std::optional<std::int32_t> TryIntegerFromText(std::string_view text) {
    // Only the space character is skipped, so a leading tab reaches ReadDecimal and the text does
    // not read.
    std::size_t pos = text.find_first_not_of(' ');
    if (pos == std::string_view::npos)
        return std::nullopt;
    bool negative = false;
    if (text[pos] == '+' || text[pos] == '-') {
        negative = text[pos] == '-';
        ++pos;
    }
    const std::string_view rest = text.substr(pos);
    // The sign reaches only ReadDecimal, so "-$10" reads as 16.
    if (const std::size_t mark = HexMarkLength(rest); mark > 0)
        return ReadHex(rest.substr(mark));
    return ReadDecimal(rest, negative);
}

}  // namespace kazeruno
