/*
 * Tests how a caught failure becomes text. ShownMessage gives the user's message of the outermost
 * exception. DiagnosticText finds the ESystemError nested at the bottom of a chain built by
 * RaiseWithCause or std::throw_with_nested, and uses its what() line. Without a cause it uses the
 * failure's own message, and an empty message or a null pointer falls back to kOwnText.
 * ComplaintLine puts the program's name before a line.
 */
#include "platform/failure_report.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <stdexcept>

#include "platform/complain.h"
#include "platform/exceptions.h"
#include "platform/system_error.h"

using namespace kazeruno;

// How a failure is told: the user's message stays the program's own, and the
// one line for standard error names the system cause where there is one, after
// the name the program was started by.
namespace {

// The fallback that ShownMessage and DiagnosticText must both return for an empty what() or a null
// pointer.
constexpr char kOwnText[] = "原因不明のエラーが発生しました";

// The outer EFCreateError supplies the shown message, and the nested ESystemError supplies the
// diagnostic line, with EISDIR read as "Is a directory".
TEST(FailureReport, SystemCauseGivesTheLineAndTheMessageStays) {
    try {
        RaiseWithCause(EFCreateError("/home/u/.config/kazeruno/Pelutana.ini"),
                       ESystemError("replace", "/home/u/.config/kazeruno/Pelutana.ini", EISDIR));
    } catch (const std::exception& e) {
        EXPECT_EQ(ShownMessage(&e),
                  "ファイル /home/u/.config/kazeruno/Pelutana.ini を作成できません");
        EXPECT_EQ(DiagnosticText(&e),
                  "cannot replace '/home/u/.config/kazeruno/Pelutana.ini': Is a directory");
    }
}

// Three levels: EFOpenError wraps the runtime_error "middle", which wraps the ESystemError. The
// diagnostic passes over both outer what() texts and takes the innermost.
TEST(FailureReport, CauseNestedTwiceIsFoundAtTheBottom) {
    try {
        try {
            RaiseWithCause(std::runtime_error("middle"), ESystemError("read", "/f", EIO));
        } catch (...) {
            std::throw_with_nested(EFOpenError("/f"));
        }
    } catch (const std::exception& e) {
        EXPECT_EQ(DiagnosticText(&e), "cannot read '/f': Input/output error");
    }
}

// With no nested cause, DiagnosticText gives the exception's own message, for an EConvertError as
// for a plain std::runtime_error.
TEST(FailureReport, WithoutCauseTheMessageIsTheLine) {
    const EConvertError convert("abc");
    EXPECT_EQ(DiagnosticText(&convert), "'abc' は整数ではありません");
    const std::runtime_error plain("plain");
    EXPECT_EQ(ShownMessage(&plain), "plain");
    EXPECT_EQ(DiagnosticText(&plain), "plain");
}

// An empty what() and nullptr both give kOwnText, so neither function returns an empty string for
// these inputs.
TEST(FailureReport, FailureWithoutTextGetsTheProgramsOwn) {
    const std::runtime_error empty("");
    EXPECT_EQ(ShownMessage(&empty), kOwnText);
    EXPECT_EQ(DiagnosticText(&empty), kOwnText);
    EXPECT_EQ(ShownMessage(nullptr), kOwnText);
    EXPECT_EQ(DiagnosticText(nullptr), kOwnText);
}

// "platform_tests" is this test binary's name, so the prefix comes from how the running program
// was started; ComplaintLine also appends the newline itself.
TEST(FailureReport, LinesStartWithTheProgramsName) {
    EXPECT_EQ(ComplaintLine("cannot read '/f': Input/output error"),
              "platform_tests: cannot read '/f': Input/output error\n");
}

// ESystemError keeps operation, path and errno apart, and builds what() as "cannot <operation>
// '<path>': <reason>".
TEST(FailureReport, SystemErrorKeepsWhatWhereAndWhy) {
    const ESystemError error("create directory", "/a/b", EACCES);
    EXPECT_EQ(error.Operation(), "create directory");
    EXPECT_EQ(error.Path(), "/a/b");
    EXPECT_EQ(error.Code(), EACCES);
    EXPECT_STREQ(error.what(), "cannot create directory '/a/b': Permission denied");
}

}  // namespace
