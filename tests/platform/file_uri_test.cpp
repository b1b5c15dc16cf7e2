/*
 * Checks file URI handling against a table of URIs and the local path each must decode to, or
 * nullopt where LocalPathOfFileUri must refuse. Every row passes IsFileUri, even a refused one, so
 * recognising the scheme and decoding the path are separate steps. Text outside the scheme fails
 * both.
 */
#include "platform/file_uri.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

using namespace kazeruno;

namespace {

// One row: a URI and its decoded path.
struct TUriCase {
    std::string Uri;
    std::optional<std::string> Path;  // nothing: refused
};

// Prints a case as its URI alone in failure output.
void PrintTo(const TUriCase& c, std::ostream* os) {
    *os << c.Uri;
}

class TFileUriTable : public testing::TestWithParam<TUriCase> {};

// Scheme and the host "localhost" match without regard to case, and escapes decode to raw bytes
// even when these are not UTF-8. An escaped slash or NUL, a short or non-hex escape, another host,
// no path, a relative path, a fragment or a query gives nullopt.
TEST_P(TFileUriTable, DecodesLocalPathsAndRefusesTheRest) {
    EXPECT_TRUE(IsFileUri(GetParam().Uri));
    EXPECT_EQ(LocalPathOfFileUri(GetParam().Uri), GetParam().Path);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TFileUriTable,
    testing::Values(TUriCase{"file:///home/u/%E5%86%99%E7%9C%9F", "/home/u/写真"},
                    TUriCase{"FILE://localhost/a%20%27%22%23b", "/a '\"#b"},
                    TUriCase{"file://LocalHost/x", "/x"}, TUriCase{"file:/x%2e", "/x."},
                    TUriCase{"file:///", "/"},
                    TUriCase{"file:///a%ffb%C3",
                             "/a\xff"
                             "b\xc3"},
                    TUriCase{"file:///写真 a", "/写真 a"},  // as a launcher may pass it, unescaped
                    TUriCase{"file://otherhost/x", std::nullopt},
                    TUriCase{"file://localhost.example/x", std::nullopt},
                    TUriCase{"file://localhost", std::nullopt},
                    TUriCase{"file:relative", std::nullopt}, TUriCase{"file:", std::nullopt},
                    TUriCase{"file:///a%2Fb", std::nullopt},
                    TUriCase{"file:///a%2fb", std::nullopt},
                    TUriCase{"file:///a%00b", std::nullopt}, TUriCase{"file:///a%4", std::nullopt},
                    TUriCase{"file:///a%", std::nullopt}, TUriCase{"file:///a%zz", std::nullopt},
                    TUriCase{"file:///a#fragment", std::nullopt},
                    TUriCase{"file:///a?query", std::nullopt}));

// Each text fails both checks, including one that only contains "file:" after its first character,
// and a near-miss scheme.
TEST(FileUri, OtherTextIsNoFileUri) {
    for (const char* text : {"/file:/x", "relative", "fil:///x", "https://example.org/x", ""}) {
        EXPECT_FALSE(IsFileUri(text)) << text;
        EXPECT_EQ(LocalPathOfFileUri(text), std::nullopt) << text;
    }
}

}  // namespace
