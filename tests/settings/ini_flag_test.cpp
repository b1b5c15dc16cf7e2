/*
 * Checks how ReadFlag turns a stored value into a flag and how WriteFlag stores one. A table of
 * value texts drives one parameterized test that builds a store holding only "[option]" and
 * "autoclose=<value>" and reads the flag once with each default. A value that reads as an integer
 * gives whether it is nonzero whatever the default is; any other value gives the default. Separate
 * tests cover a missing section or key, name matching that ignores ASCII case only, and a written
 * flag read back as "1" or "0".
 */
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "settings/ini_flag.h"
#include "settings/ini_store.h"

using namespace kazeruno;

namespace {

struct TValueCase {
    const char* Value;
    bool On;        // read with default off
    bool Readable;  // whether it reads as an integer, so the default does not matter
};

// The rows mark the limits the tests expect: "0xFFFFFFFF" reads as on, while "2147483648" and
// "0x100000000" fall back to the default like text that is no number at all.
const TValueCase kValues[] = {
    {"1", true, true},
    {"2", true, true},
    {"-1", true, true},
    {"0x10", true, true},
    {"0X10", true, true},
    {"$ff", true, true},
    {"x1", true, true},
    {"+7", true, true},
    {"007", true, true},
    {"0xFFFFFFFF", true, true},
    {"0", false, true},
    {"0x0", false, true},
    {"-0", false, true},
    {"$00000000", false, true},
    {"0x", false, false},
    {"", false, false},
    {"true", false, false},
    {"on", false, false},
    {"2147483648", false, false},
    {"1 2", false, false},
    {"0x100000000", false, false},
    // "0x" is a hexadecimal mark only in front, once, before digits.
    {"0x00000001", true, true},
    {"0X0", false, true},
    {"0x0x1", false, false},
    {"0x$1", false, false},
    {"0x-1", false, false},
    {"0x 1", false, false},
    {" 0x1", true, true},
    {"-0x1", true, true},
    {"00x1", false, false},
    {"0xg", false, false},
};

class TFlagValue : public testing::TestWithParam<TValueCase> {};

TEST_P(TFlagValue, ReadsAsTheIntegerOrTheDefault) {
    const TValueCase& c = GetParam();
    const TIniStore store = TIniStore::FromText(std::string("[option]\r\nautoclose=") + c.Value);
    EXPECT_EQ(ReadFlag(store, "option", "autoclose", false), c.On);
    // With the default on, a readable value still decides alone, so "0" gives false; an unreadable
    // one such as "true" gives true, the default.
    EXPECT_EQ(ReadFlag(store, "option", "autoclose", true), c.Readable ? c.On : true);
}

// Found by gtest through argument-dependent lookup to print the parameter in failure messages,
// quoted so that the empty value shows as "".
void PrintTo(const TValueCase& c, std::ostream* os) {
    *os << '"' << c.Value << '"';
}

// A test name from the value: "$ff" becomes "dollarff", "" becomes "empty".
std::string NameOf(const testing::TestParamInfo<TValueCase>& info) {
    std::string name;
    for (const char* p = info.param.Value; *p; ++p) {
        // The cast avoids handing isalnum a negative char for bytes above 127.
        if (std::isalnum(static_cast<unsigned char>(*p))) {
            name += *p;
        } else {
            // Distinct values must map to distinct names, since gtest rejects two tests of one
            // suite with the same name: "0x$1" gives "0xdollar1", "0x 1" gives "0x_1".
            name += *p == '-' ? "minus" : *p == '+' ? "plus" : *p == '$' ? "dollar" : "_";
        }
    }
    return name.empty() ? "empty" : name;
}

INSTANTIATE_TEST_SUITE_P(Values, TFlagValue, testing::ValuesIn(kValues), NameOf);

TEST(Flag, MissingSectionOrKeyGivesTheDefault) {
    // The key exists under another section and the section holds another key, so neither lookup
    // may borrow from the other.
    const TIniStore store = TIniStore::FromText("[option]\r\nother=1\r\n[else]\r\nautoclose=1\r\n");
    for (bool defaultValue : {false, true}) {
        EXPECT_EQ(ReadFlag(store, "option", "autoclose", defaultValue), defaultValue);
        EXPECT_EQ(ReadFlag(store, "missing", "other", defaultValue), defaultValue);
    }
}

TEST(Flag, NamesMatchWithoutAsciiCaseButBytesAboveExactly) {
    const TIniStore store = TIniStore::FromText("[OpTiOn]\r\nAUTOclose=1\r\n[\xe9]\r\nk=1\r\n");
    EXPECT_TRUE(ReadFlag(store, "option", "autoclose", false));
    // \xc9 and \xe9 differ by the same bit as an ASCII capital, yet must not match.
    EXPECT_FALSE(ReadFlag(store, "\xc9", "k", false));  // Latin-1 É is not é's capital here
    EXPECT_TRUE(ReadFlag(store, "\xe9", "K", false));
}

TEST(Flag, WrittenFlagReadsBack) {
    // The unreadable start value shows that writing replaces it rather than keeping it.
    TIniStore store = TIniStore::FromText("[option]\r\nautoclose=junk\r\n");
    for (bool value : {true, false, true}) {
        WriteFlag(store, "option", "autoclose", value);
        EXPECT_EQ(ReadFlag(store, "option", "autoclose", !value), value);
        EXPECT_EQ(store.Value("option", "autoclose"), value ? "1" : "0");
    }
}

}  // namespace
