#include "platform/quoted.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/euc_jp_locale.h"

using namespace kazeruno;

namespace {

struct TQuoteCase {
    std::string Name;
    std::string Expected;
};

void PrintTo(const TQuoteCase& c, std::ostream* os) {
    *os << c.Expected;
}

// What bash makes of a word: the bytes it stands for, as printf prints them.
std::string AsBashReadsIt(const std::string& word) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return "(no pipe)";
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        const std::string script = "printf %s " + word;
        execlp("bash", "bash", "-c", script.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeFds[1]);
    std::string read;
    char block[256];
    ssize_t got = 0;
    while ((got = ::read(pipeFds[0], block, sizeof block)) > 0)
        read.append(block, static_cast<std::size_t>(got));
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return read;
}

class TQuotedTable : public testing::TestWithParam<TQuoteCase> {};

TEST_P(TQuotedTable, QuotesAsTheGnuToolsDo) {
    EXPECT_EQ(Quoted(GetParam().Name), GetParam().Expected);
}

// The point of the quoting: a shell reads the quoted text back as exactly the name.
TEST_P(TQuotedTable, ShellReadsBackTheName) {
    EXPECT_EQ(AsBashReadsIt(Quoted(GetParam().Name)), GetParam().Name);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TQuotedTable,
    testing::Values(TQuoteCase{"BackUP01", "'BackUP01'"}, TQuoteCase{"", "''"},
                    TQuoteCase{"a b", "'a b'"}, TQuoteCase{"$HOME", "'$HOME'"},
                    TQuoteCase{"a\\b", "'a\\b'"}, TQuoteCase{"-x", "'-x'"},
                    TQuoteCase{"写真 01", "'写真 01'"},  // valid UTF-8 stays
                    TQuoteCase{"a'b", "'a'\\''b'"}, TQuoteCase{"'", "''\\'''"},
                    TQuoteCase{"a\nb", "'a'$'\\n''b'"}, TQuoteCase{"\nb", "''$'\\n''b'"},
                    TQuoteCase{"a\n", "'a'$'\\n'"},
                    TQuoteCase{"a\n\tb", "'a'$'\\n\\t''b'"},  // one $'...' for a run
                    TQuoteCase{"a\a\b\v\f\rb", "'a'$'\\a\\b\\v\\f\\r''b'"},
                    TQuoteCase{"a\x01"
                               "b",
                               "'a'$'\\001''b'"},
                    TQuoteCase{"a\x1b"
                               "b",
                               "'a'$'\\033''b'"},
                    TQuoteCase{"a\x7f"
                               "b",
                               "'a'$'\\177''b'"},
                    TQuoteCase{"a\n'b", "'a'$'\\n'\\''b'"},
                    TQuoteCase{"x'y\nz", "'x'\\''y'$'\\n''z'"},
                    TQuoteCase{"a\xff"
                               "b",
                               "'a'$'\\377''b'"},               // not UTF-8
                    TQuoteCase{"\x80", "''$'\\200'"},           // a stray continuation byte
                    TQuoteCase{"\xe5\x86", "''$'\\345\\206'"},  // a cut character
                    TQuoteCase{"\xc0\xaf", "''$'\\300\\257'"},  // an overlong "/"
                    TQuoteCase{"\xed\xa0\x80", "''$'\\355\\240\\200'"},  // a surrogate
                    TQuoteCase{"a\u0085b", "'a'$'\\302\\205''b'"}));     // a C1 control

// Under ja_JP.eucJP a name written in EUC-JP is readable on the terminal and
// stays so; what that locale cannot read is escaped byte by byte.
TEST(Quoted, ReadsNamesAsTheLocaleDoes) {
    const TEucJpLocale locale;
    ASSERT_TRUE(locale.Taken()) << "localedef could not make ja_JP.eucJP";
    const std::vector<TQuoteCase> cases = {
        {EucJp("テスト1"), "'" + EucJp("テスト1") + "'"},
        {EucJp("写真 a'b"), "'" + EucJp("写真 a") + "'\\''b'"},
        {EucJp("ｱ"), "'" + EucJp("ｱ") + "'"},  // half-width, two bytes in EUC-JP
        {"€", "''$'\\342\\202\\254'"},         // UTF-8, which EUC-JP cannot read
        {"\xa5", "''$'\\245'"},                // a cut character
        {"\xff", "''$'\\377'"},
        {"a\nb", "'a'$'\\n''b'"},
    };
    for (const TQuoteCase& item : cases) {
        EXPECT_EQ(Quoted(item.Name), item.Expected);
        EXPECT_EQ(AsBashReadsIt(Quoted(item.Name)), item.Name);
    }
}

}  // namespace
