#include "platform/folder_path.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <clocale>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/locale_text.h"
#include "platform/own_executable.h"
#include "platform/system_error.h"
#include "tests/support/euc_jp_locale.h"

using namespace kazeruno;

namespace {

struct TFolderOfCase {
    const char* Path;
    const char* Folder;
};

class TFolderOfTable : public testing::TestWithParam<TFolderOfCase> {};

TEST_P(TFolderOfTable, CutsAfterTheLastSlash) {
    EXPECT_EQ(FolderOf(GetParam().Path), GetParam().Folder);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, TFolderOfTable,
    testing::Values(TFolderOfCase{"/usr/bin/kazeruno", "/usr/bin/"},
                    TFolderOfCase{"/kazeruno", "/"}, TFolderOfCase{"kazeruno", ""},
                    TFolderOfCase{"", ""}, TFolderOfCase{"a/b/", "a/b/"},
                    // An executable replaced on disk, as the kernel names it.
                    TFolderOfCase{"/opt/Kazeruno/kazeruno (deleted)", "/opt/Kazeruno/"},
                    // Bytes that are not UTF-8 pass as they are.
                    TFolderOfCase{"/mnt/bad\xff/x\x82\xa0", "/mnt/bad\xff/"}));

TEST(IsFolder, FollowsLinksAndTellsFoldersFromTheRest) {
    std::string pattern = (std::filesystem::temp_directory_path() / "folder-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::string root = pattern;
    std::filesystem::create_directory(root + "/bad\xff");
    std::ofstream(root + "/file").put('x');
    std::filesystem::create_directory_symlink(root + "/bad\xff", root + "/link");
    std::filesystem::create_symlink(root + "/nowhere", root + "/dangling");
    EXPECT_TRUE(IsFolder(root));
    EXPECT_TRUE(IsFolder(root + "/bad\xff"));
    EXPECT_TRUE(IsFolder(root + "/link"));
    EXPECT_FALSE(IsFolder(root + "/bad\xef\xbf\xbd"));
    EXPECT_FALSE(IsFolder(root + "/file"));
    EXPECT_FALSE(IsFolder(root + "/dangling"));
    EXPECT_FALSE(IsFolder(root + "/file/inner"));
    std::filesystem::remove_all(root);
}

TEST(OwnExecutablePath, NamesThisTestProgram) {
    const std::string path = OwnExecutablePath();
    EXPECT_EQ(path.front(), '/');
    EXPECT_TRUE(path.ends_with("/platform_tests")) << path;
}

// A reason told to the user reads in the user's language; the log line reads
// in English throughout, as its own words do.
TEST(SystemReason, ReadsInTheUsersLanguage) {
    const std::string before = std::setlocale(LC_ALL, nullptr);
    const char* language = std::getenv("LANGUAGE");
    const std::string languageBefore = language ? language : "";
    setenv("LANGUAGE", "", 1);
    ASSERT_NE(std::setlocale(LC_ALL, "ja_JP.UTF-8"), nullptr)
        << "no ja_JP.UTF-8 locale: run scripts/deps.sh test";
    const std::string reason = SystemReason(ENOENT);
    const std::string line = ESystemError("open", "/写真", ENOENT).what();
    std::setlocale(LC_ALL, before.c_str());
    setenv("LANGUAGE", languageBefore.c_str(), 1);
    EXPECT_EQ(reason, "そのようなファイルやディレクトリはありません");
    EXPECT_EQ(line, "cannot open '/写真': No such file or directory");
    EXPECT_EQ(SystemReason(EACCES), "Permission denied");
}

// Under a locale whose character set is not UTF-8 the terminal gets the reason
// in that set, the windows in UTF-8; a byte that set cannot read is marked.
TEST(SystemReason, ComesInTheLocalesCharacterSetAndInUtf8) {
    const std::string japanese = "そのようなファイルやディレクトリはありません";
    std::string reason, forWindows, marked;
    {
        const TEucJpLocale locale;
        ASSERT_TRUE(locale.Taken()) << "localedef could not make ja_JP.eucJP";
        reason = SystemReason(ENOENT);
        forWindows = SystemReasonUtf8(ENOENT);
        marked = Utf8FromLocale(EucJp("写真") + "\xff" + "a");
    }
    EXPECT_EQ(reason, EucJp(japanese));
    EXPECT_EQ(forWindows, japanese);
    EXPECT_EQ(marked, "写真\uFFFDa");
    EXPECT_EQ(SystemReasonUtf8(EACCES), "Permission denied");
}

}  // namespace
