/*
 * Checks NumberedName, AppendNumberedName and IndexOfName against tables of expected names. The
 * parameterized suite builds each name, appends it after existing text and reads it back, so all
 * three functions are held to the same padding rule. Separate tests feed IndexOfName look-alike
 * names it must reject, and measure the zero pad by stripping the index's own digits from the
 * name.
 */
#include "core/numbered_name.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using namespace kazeruno;

namespace {

// One row of the table: the inputs to NumberedName and the exact name it must return, which is
// also the input for reading the index back.
struct TNameCase {
    std::string Prefix;
    std::int32_t Index;
    std::int32_t Count;
    std::string Suffix;
    std::string Expected;
};

// gtest calls this to print a failing row's inputs and expected name.
void PrintTo(const TNameCase& c, std::ostream* os) {
    *os << "(\"" << c.Prefix << "\", " << c.Index << ", " << c.Count << ", \"" << c.Suffix << "\")";
}

class TNumberedNameTable : public testing::TestWithParam<TNameCase> {};

TEST_P(TNumberedNameTable, PadsTheIndexToTheWidthOfTheCount) {
    const TNameCase& c = GetParam();
    EXPECT_EQ(NumberedName(c.Prefix, c.Index, c.Count, c.Suffix), c.Expected);

    // The "kept/" start shows that appending adds after existing text and leaves it in place.
    std::string buffer = "kept/";
    AppendNumberedName(buffer, c.Prefix, c.Index, c.Count, c.Suffix);
    EXPECT_EQ(buffer, "kept/" + c.Expected);

    // Reading a name back follows the same rule; 0 where the rule has no answer.
    const bool inSeries = c.Index >= 1 && c.Index <= c.Count;
    // A row outside the series must read back as 0. For example, {"p", 12, 5} builds "p12" but
    // expects 0, and {"p", 0, 10} builds "p00" and also expects 0.
    EXPECT_EQ(IndexOfName(c.Expected, c.Prefix, c.Count, c.Suffix), inSeries ? c.Index : 0);
}

// Names that only look like one of the series: another width, another text, no digit.
TEST(IndexOfName, ReadsOnlyTheSeriesOwnNames) {
    // Each row holds a candidate name, the series count and the index expected for prefix "p" and
    // suffix "s". With count 10 the width is two digits, so "p07s" reads as 7 while "p7s" and
    // "p007s" read as 0.
    const struct {
        const char* Name;
        std::int32_t Count;
        std::int32_t Expected;
    } cases[] = {
        {"p07s", 10, 7}, {"p7s", 10, 0},  {"p007s", 10, 0}, {"p11s", 10, 0}, {"p0as", 10, 0},
        {"q07s", 10, 0}, {"p07t", 10, 0}, {"p-1s", 10, 0},  {"ps", 10, 0},   {"p9999s", 9999, 9999},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IndexOfName(c.Name, "p", c.Count, "s"), c.Expected) << c.Name;
}

// Counts on both sides of each power of ten: count 9 gives "BackUP9", while count 10 pads index 1
// to "BackUP01".
INSTANTIATE_TEST_SUITE_P(WidthChanges, TNumberedNameTable,
                         testing::Values(TNameCase{"BackUP", 1, 1, "", "BackUP1"},
                                         TNameCase{"BackUP", 9, 9, "", "BackUP9"},
                                         TNameCase{"BackUP", 1, 10, "", "BackUP01"},
                                         TNameCase{"BackUP", 9, 10, "", "BackUP09"},
                                         TNameCase{"BackUP", 10, 10, "", "BackUP10"},
                                         TNameCase{"BackUP", 50, 50, "", "BackUP50"},
                                         TNameCase{"BackUP", 9, 99, "", "BackUP09"},
                                         TNameCase{"BackUP", 99, 99, "", "BackUP99"},
                                         TNameCase{"BackUP", 1, 100, "", "BackUP001"},
                                         TNameCase{"BackUP", 99, 100, "", "BackUP099"},
                                         TNameCase{"BackUP", 100, 100, "", "BackUP100"},
                                         TNameCase{"BackUP", 99, 999, "", "BackUP099"},
                                         TNameCase{"BackUP", 999, 999, "", "BackUP999"},
                                         TNameCase{"BackUP", 1, 1000, "", "BackUP0001"},
                                         TNameCase{"BackUP", 10, 1000, "", "BackUP0010"},
                                         TNameCase{"BackUP", 100, 1000, "", "BackUP0100"},
                                         TNameCase{"BackUP", 999, 1000, "", "BackUP0999"},
                                         TNameCase{"BackUP", 1000, 1000, "", "BackUP1000"},
                                         TNameCase{"BackUP", 1, 9999, "", "BackUP0001"},
                                         TNameCase{"BackUP", 9999, 9999, "", "BackUP9999"}));

// Prefixes and suffixes, with blanks and non-ASCII text, sit byte for byte around the number.
INSTANTIATE_TEST_SUITE_P(
    TextsUnchanged, TNumberedNameTable,
    testing::Values(TNameCase{"", 1, 10, "", "01"}, TNameCase{"", 10, 10, "", "10"},
                    TNameCase{"", 1, 3, "_old", "1_old"}, TNameCase{"", 3, 3, "_old", "3_old"},
                    TNameCase{"Disc ", 2, 12, "", "Disc 02"},
                    TNameCase{"a", 7, 150, " B", "a007 B"}, TNameCase{"第", 3, 12, "回", "第03回"},
                    TNameCase{" x ", 1, 1, " ", " x 1 "}));

// Outside 1 <= index <= count the name still comes out, without a pad.
INSTANTIATE_TEST_SUITE_P(OutsideTheCounts, TNumberedNameTable,
                         testing::Values(TNameCase{"p", 12, 5, "", "p12"},
                                         TNameCase{"p", 0, 10, "", "p00"},
                                         TNameCase{"p", 1, 2147483647, "", "p0000000001"},
                                         TNameCase{"p", 5, 0, "", "p5"}));

struct TPadCase {
    std::int32_t Index;
    std::int32_t Count;
    const char* Expected;
};

// The zeros before index in its name, the name less the index's own digits.
std::string PadOf(std::int32_t index, std::int32_t count) {
    // With empty texts the name is only digits, so dropping the index's own digits leaves the pad.
    // For example, index 10 with count 1000 gives "0010", and removing "10" leaves "00".
    const std::string name = NumberedName("", index, count, "");
    return name.substr(0, name.size() - std::to_string(index).size());
}

TEST(NumberedName, PadsWithAZeroForEachDigitTheIndexIsShortOfTheCount) {
    // {12, 5} expects no pad, because the index already has more digits than the count.
    const TPadCase cases[] = {
        {1, 1, ""},       {9, 9, ""},       {1, 10, "0"},     {10, 10, ""},     {1, 100, "00"},
        {10, 100, "0"},   {100, 100, ""},   {1, 1000, "000"}, {10, 1000, "00"}, {100, 1000, "0"},
        {1000, 1000, ""}, {1, 9999, "000"}, {9999, 9999, ""}, {12, 5, ""},
    };
    for (const TPadCase& c : cases) {
        EXPECT_EQ(PadOf(c.Index, c.Count), c.Expected)
            << "index " << c.Index << ", count " << c.Count;
    }
}

}  // namespace
