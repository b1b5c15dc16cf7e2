#include "platform/failure_report.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <stdexcept>

#include "platform/exceptions.h"
#include "platform/system_error.h"

using namespace kazeruno;

// How a failure is told: the user's message stays the program's own, and the
// one line for standard error names the system cause where there is one.
namespace {

constexpr char kOwnText[] = "原因不明のエラーが発生しました";

TEST(FailureReport, SystemCauseGivesTheLineAndTheMessageStays) {
    try {
        RaiseWithCause(EFCreateError("/home/u/.config/kazeruno/Pelutana.ini"),
                       ESystemError("replace", "/home/u/.config/kazeruno/Pelutana.ini", EISDIR));
    } catch (const std::exception& e) {
        EXPECT_EQ(ShownMessage(&e),
                  "ファイル /home/u/.config/kazeruno/Pelutana.ini を作成できません");
        EXPECT_EQ(DiagnosticLine("kazeruno", &e),
                  "kazeruno: cannot replace '/home/u/.config/kazeruno/Pelutana.ini': Is a "
                  "directory");
    }
}

TEST(FailureReport, CauseNestedTwiceIsFoundAtTheBottom) {
    try {
        try {
            RaiseWithCause(std::runtime_error("middle"), ESystemError("read", "/f", EIO));
        } catch (...) {
            std::throw_with_nested(EFOpenError("/f"));
        }
    } catch (const std::exception& e) {
        EXPECT_EQ(DiagnosticLine("p", &e), "p: cannot read '/f': Input/output error");
    }
}

TEST(FailureReport, WithoutCauseTheMessageIsTheLine) {
    const EConvertError convert("abc");
    EXPECT_EQ(DiagnosticLine("kazeruno", &convert), "kazeruno: 'abc' は整数ではありません");
    const std::runtime_error plain("plain");
    EXPECT_EQ(ShownMessage(&plain), "plain");
    EXPECT_EQ(DiagnosticLine("k", &plain), "k: plain");
}

TEST(FailureReport, FailureWithoutTextGetsTheProgramsOwn) {
    const std::runtime_error empty("");
    EXPECT_EQ(ShownMessage(&empty), kOwnText);
    EXPECT_EQ(DiagnosticLine("k", &empty), std::string("k: ") + kOwnText);
    EXPECT_EQ(ShownMessage(nullptr), kOwnText);
    EXPECT_EQ(DiagnosticLine("k", nullptr), std::string("k: ") + kOwnText);
}

TEST(FailureReport, SystemErrorKeepsWhatWhereAndWhy) {
    const ESystemError error("create directory", "/a/b", EACCES);
    EXPECT_EQ(error.Operation(), "create directory");
    EXPECT_EQ(error.Path(), "/a/b");
    EXPECT_EQ(error.Code(), EACCES);
    EXPECT_STREQ(error.what(), "cannot create directory '/a/b': Permission denied");
}

}  // namespace
