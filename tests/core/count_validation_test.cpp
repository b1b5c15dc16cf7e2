/*
 * Checks how count text is judged, first through CountTextAcceptable and then through
 * ValidateCounts. VerdictOf turns the function's true, false or EConvertError into one of three
 * verdicts, and the same table of rows feeds both suites. The table rows run ValidateCounts with
 * no children and map each verdict to an outcome by enumerator position. The remaining tests cover
 * a parent count paired with a child count: the parent is judged first, the child text is ignored
 * without children, and non-integer text is reported rather than thrown.
 */
#include "core/count_validation.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <ostream>

#include <string>

#include "platform/exceptions.h"

using namespace kazeruno;

namespace {

// The order of these enumerators matters: ValidateCountsAgrees indexes its expected outcomes by
// them.
enum class TVerdict { Acceptable, Refused, NotAnInteger };

struct TTextCase {
    std::string Text;
    TVerdict Expected;
};

// Control characters are shown escaped, so that every case gets a readable test name.
void PrintTo(const TTextCase& c, std::ostream* os) {
    *os << '"';
    for (const char ch : c.Text) {
        // The cast keeps bytes of multibyte characters, which are negative as a signed char, from
        // being escaped.
        if (static_cast<unsigned char>(ch) < 0x20) {
            *os << "\\x" << std::hex << std::setw(2) << std::setfill('0') << static_cast<int>(ch)
                << std::dec;
        } else {
            *os << ch;
        }
    }
    *os << '"';
}

TVerdict VerdictOf(const std::string& text) {
    try {
        return CountTextAcceptable(text) ? TVerdict::Acceptable : TVerdict::Refused;
    } catch (const EConvertError& e) {
        // The message must quote exactly the text that was given, with no trimming.
        EXPECT_EQ(e.Message(), "'" + text + "' は整数ではありません");
        return TVerdict::NotAnInteger;
    }
}

class TCountTextTable : public testing::TestWithParam<TTextCase> {};

TEST_P(TCountTextTable, Verdict) {
    EXPECT_EQ(VerdictOf(GetParam().Text), GetParam().Expected);
}

// Texts over four bytes are refused before they are read, so "00012", "   12", "１２" and "abcde"
// are Refused, not NotAnInteger. Shorter texts are read, and a "$" or "x" prefix marks
// hexadecimal.
INSTANTIATE_TEST_SUITE_P(
    Rows, TCountTextTable,
    testing::Values(
        TTextCase{"1", TVerdict::Acceptable}, TTextCase{"10", TVerdict::Acceptable},
        TTextCase{"9999", TVerdict::Acceptable}, TTextCase{"0012", TVerdict::Acceptable},
        TTextCase{"", TVerdict::Refused},  // emptied with backspace
        TTextCase{"0", TVerdict::Refused}, TTextCase{"0000", TVerdict::Refused},
        TTextCase{"00012", TVerdict::Refused},  // five long, although it is 12
        TTextCase{"10000", TVerdict::Refused}, TTextCase{"-5", TVerdict::Refused},
        TTextCase{"-0", TVerdict::Refused}, TTextCase{"$10", TVerdict::Acceptable},  // 16
        TTextCase{"-$10", TVerdict::Acceptable},  // the sign of a hexadecimal count is ignored
        TTextCase{"$0", TVerdict::Refused}, TTextCase{"$FFF", TVerdict::Acceptable},  // 4095
        TTextCase{" 12", TVerdict::Acceptable}, TTextCase{"  12", TVerdict::Acceptable},
        TTextCase{"   12", TVerdict::Refused},  // too long before it is read
        TTextCase{"+9", TVerdict::Acceptable}, TTextCase{"x1F", TVerdict::Acceptable},
        TTextCase{"12 ", TVerdict::NotAnInteger}, TTextCase{"a", TVerdict::NotAnInteger},
        TTextCase{" ", TVerdict::NotAnInteger}, TTextCase{"-", TVerdict::NotAnInteger},
        TTextCase{"$", TVerdict::NotAnInteger}, TTextCase{"1.5", TVerdict::NotAnInteger},
        TTextCase{"１", TVerdict::NotAnInteger},  // three bytes, one character
        TTextCase{"１２", TVerdict::Refused},     // six bytes: refused before it is read
        TTextCase{"abcde", TVerdict::Refused}));

TEST(ValidateCounts, AcceptsAndConvertsBothCounts) {
    // "0012" becomes 12, and "$10" is read as hexadecimal, giving 16.
    const TCountsResult result = ValidateCounts("0012", true, "$10");
    EXPECT_EQ(result.Outcome, TCountsOutcome::CountsAccepted);
    EXPECT_EQ(result.Count, 12);
    EXPECT_EQ(result.ChildCount, 16);
}

TEST(ValidateCounts, WithoutChildrenTheChildTextIsNotLookedAt) {
    for (const char* child : {"", "0", "abc", "99999"}) {
        const TCountsResult result = ValidateCounts("5", false, child);
        EXPECT_EQ(result.Outcome, TCountsOutcome::CountsAccepted) << child;
        EXPECT_EQ(result.Count, 5);
        EXPECT_EQ(result.ChildCount, 0);
    }
}

TEST(ValidateCounts, ParentRefusalComesFirst) {
    EXPECT_EQ(ValidateCounts("", true, "").Outcome, TCountsOutcome::ParentCountRefused);
    EXPECT_EQ(ValidateCounts("0", false, "").Outcome, TCountsOutcome::ParentCountRefused);
    // A refused parent decides the outcome even when the child text is acceptable.
    EXPECT_EQ(ValidateCounts("-5", true, "7").Outcome, TCountsOutcome::ParentCountRefused);
    // The child text would raise, but it is never reached.
    EXPECT_EQ(ValidateCounts("00012", true, "x").Outcome, TCountsOutcome::ParentCountRefused);
}

TEST(ValidateCounts, ChildRefusedWhenOnlyTheChildCountIsWrong) {
    EXPECT_EQ(ValidateCounts("5", true, "").Outcome, TCountsOutcome::ChildCountRefused);
    EXPECT_EQ(ValidateCounts("5", true, "0").Outcome, TCountsOutcome::ChildCountRefused);
    EXPECT_EQ(ValidateCounts("5", true, "10000").Outcome, TCountsOutcome::ChildCountRefused);
}

TEST(ValidateCounts, TellsTheTextThatIsNotAnInteger) {
    struct TCase {
        const char* Count;
        bool WithChildren;
        const char* ChildCount;
        const char* NotInteger;
    };
    // When both texts fail, as with "x" and "y", only the parent's text is named. With "5" and
    // "-", the child's text is named and Count is still 0.
    for (const TCase& c : {TCase{"1a", false, "", "1a"}, TCase{"5", true, "-", "-"},
                           TCase{"12 ", true, "1", "12 "}, TCase{"x", true, "y", "x"}}) {
        SCOPED_TRACE(c.Count);
        TCountsResult result;
        // The conversion failure is caught inside ValidateCounts and returned as an outcome, so
        // nothing is thrown.
        ASSERT_NO_THROW(result = ValidateCounts(c.Count, c.WithChildren, c.ChildCount));
        EXPECT_EQ(result.Outcome, TCountsOutcome::CountNotInteger);
        EXPECT_EQ(result.NotInteger, c.NotInteger);
        EXPECT_EQ(result.Count, 0);
    }
}

// The parent count alone gives the same verdict as CountTextAcceptable, for every row.
TEST_P(TCountTextTable, ValidateCountsAgrees) {
    const TCountsResult result = ValidateCounts(GetParam().Text, false, "");
    const TCountsOutcome expected[] = {TCountsOutcome::CountsAccepted,
                                       TCountsOutcome::ParentCountRefused,
                                       TCountsOutcome::CountNotInteger};
    // For example, Refused is enumerator 1 and so selects ParentCountRefused.
    EXPECT_EQ(result.Outcome, expected[static_cast<int>(GetParam().Expected)]);
    // NotInteger holds text only in the not-an-integer case, and is empty for accepted and refused
    // rows alike.
    EXPECT_EQ(result.NotInteger.empty(), GetParam().Expected != TVerdict::NotAnInteger);
}

}  // namespace
