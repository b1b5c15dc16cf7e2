/*
 * Table-driven tests of TryIntegerFromText, which turns text into a signed 32-bit integer or gives
 * nullopt, and of EConvertError's message. Three tables feed the one parameterised test: decimal
 * range limits, leading blanks and signs, and hexadecimal prefixes. PrintTo escapes control bytes
 * so that every case prints readably.
 */
#include "platform/integer_from_text.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <ostream>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "platform/exceptions.h"

using namespace kazeruno;

namespace {

// Bounds of the 32-bit result. Decimal text beyond them is refused, while hexadecimal text of up
// to eight significant digits wraps into them.
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// A text and its expected value.
struct TCase {
    std::string Text;
    std::optional<std::int32_t> Expected;  // nothing: does not convert
};

// Control characters are shown escaped, so that every case gets a readable test name.
void PrintTo(const TCase& c, std::ostream* os) {
    *os << '"';
    // Bytes below 0x20 print as \xNN, so "7\0" shows as "7\x00" and "\t7" as "\x097".
    for (const char ch : c.Text) {
        // The cast to unsigned keeps bytes 0x80 and above, which are negative as char, out of the
        // escape, so they print raw.
        if (static_cast<unsigned char>(ch) < 0x20) {
            *os << "\\x" << std::hex << std::setw(2) << std::setfill('0') << static_cast<int>(ch)
                << std::dec;
        } else {
            *os << ch;
        }
    }
    *os << '"';
}

class TIntegerFromTextTable : public testing::TestWithParam<TCase> {};

// Each row checks only the optional result, so the Try form must give nullopt where it fails, not
// throw.
TEST_P(TIntegerFromTextTable, ConvertsOrGivesNothing) {
    const TCase& c = GetParam();
    EXPECT_EQ(TryIntegerFromText(c.Text), c.Expected);
}

// Leading zeros are allowed at any length, e.g. twenty digits ending in 1 give 1; only the value
// must fit. "2147483648" is one past kMax and refused, "-2147483648" is exactly kMin, and
// full-width digits are refused.
INSTANTIATE_TEST_SUITE_P(
    Decimal, TIntegerFromTextTable,
    testing::Values(TCase{"0", 0}, TCase{"7", 7}, TCase{"-0", 0}, TCase{"+7", 7}, TCase{"-7", -7},
                    TCase{"0012", 12}, TCase{"00000000000000000001", 1}, TCase{"2147483647", kMax},
                    TCase{"2147483648", std::nullopt}, TCase{"-2147483648", kMin},
                    TCase{"-2147483649", std::nullopt}, TCase{"99999999999999999999", std::nullopt},
                    TCase{"1_0", std::nullopt}, TCase{"1.0", std::nullopt},
                    TCase{"1e3", std::nullopt}, TCase{"１２", std::nullopt}));

// Only spaces may lead, and only before the sign. Tabs, newlines, trailing blanks, a blank after
// the sign, doubled signs, a trailing sign or an embedded NUL make the text fail.
INSTANTIATE_TEST_SUITE_P(BlanksAndSigns, TIntegerFromTextTable,
                         testing::Values(TCase{"  7", 7}, TCase{" -12", -12},
                                         TCase{"", std::nullopt}, TCase{" ", std::nullopt},
                                         TCase{"   ", std::nullopt}, TCase{"-", std::nullopt},
                                         TCase{"+", std::nullopt}, TCase{"12 ", std::nullopt},
                                         TCase{"1 2", std::nullopt}, TCase{"\t7", std::nullopt},
                                         TCase{"\n7", std::nullopt}, TCase{"- 7", std::nullopt},
                                         TCase{"--7", std::nullopt}, TCase{"+-7", std::nullopt},
                                         TCase{"7-", std::nullopt},
                                         TCase{std::string("7\0", 2), std::nullopt}));

// Prefixes are $, x, X, 0x and 0X, and the digits are read as unsigned 32 bits: "$80000000" gives
// kMin, "$FFFFFFFF" gives -1, and leading zeros are free, but a ninth significant digit is
// refused. A sign before the prefix is accepted without effect, so "-$10" gives 16.
INSTANTIATE_TEST_SUITE_P(
    Hexadecimal, TIntegerFromTextTable,
    testing::Values(
        TCase{"$10", 16}, TCase{"x1F", 31}, TCase{"X1f", 31}, TCase{"0x1f", 31}, TCase{"0XaB", 171},
        TCase{"$0", 0}, TCase{"$7FFFFFFF", kMax}, TCase{"$80000000", kMin}, TCase{"$FFFFFFFF", -1},
        TCase{"$000000010", 16}, TCase{"0x00000000FFFFFFFF", -1}, TCase{"$100000000", std::nullopt},
        TCase{"-$10", 16}, TCase{"+0x1f", 31}, TCase{"  -x10", 16}, TCase{"$", std::nullopt},
        TCase{"0x", std::nullopt}, TCase{"x", std::nullopt}, TCase{"-$", std::nullopt},
        TCase{"$G", std::nullopt}, TCase{"$1G", std::nullopt}, TCase{"$ 1", std::nullopt},
        TCase{"$-1", std::nullopt}, TCase{"0x0x1", std::nullopt}, TCase{"$$1", std::nullopt},
        TCase{"h10", std::nullopt}, TCase{"10h", std::nullopt}, TCase{"$10 ", std::nullopt}));

// The message quotes the text byte for byte, an embedded NUL included, and what() returns that
// same message.
TEST(ConvertError, MessageQuotesTheTextUnchanged) {
    for (const std::string& text : {std::string("十"), std::string("abc"), std::string("7\0", 2)}) {
        const EConvertError e(text);
        EXPECT_EQ(e.Message(), "'" + text + "' は整数ではありません");
        EXPECT_STREQ(e.what(), e.Message().c_str());
    }
}

}  // namespace
