/*
 * Checks where LocaleFolderFor finds the translations for an executable. Each layout is built in a
 * fresh temporary directory and the path found is compared with the expected one. A "locale"
 * folder beside the executable wins over ../share/locale, a file named locale is passed over, and
 * the result is empty when neither exists.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/translation.h"

using namespace kazeruno;

namespace {

// One layout: the folders and files made under the root, the executable's path (never created
// itself) and the expected result.
struct TLayout {
    const char* Name;
    std::vector<std::string> Folders;  // relative to the root
    std::vector<std::string> Files;
    std::string Executable;
    std::string Expected;  // relative to the root; "" for none
};

class TLocaleFolder : public testing::TestWithParam<TLayout> {
  protected:
    // mkdtemp fills in the XXXXXX in place, so the buffer must be writable; each case gets its own
    // root.
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "locale-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
    }
    // Removes the whole tree, so no layout leaks into the next case.
    void TearDown() override { std::filesystem::remove_all(m_root); }

    std::string m_root;
};

TEST_P(TLocaleFolder, FoundBesideOrAboveTheExecutable) {
    const TLayout& layout = GetParam();
    for (const std::string& folder : layout.Folders)
        std::filesystem::create_directories(m_root + "/" + folder);
    for (const std::string& file : layout.Files)
        std::ofstream(m_root + "/" + file).put('x');
    // The result is compared as text, so the expected path keeps "bin/../share/locale" as written,
    // and an empty expectation stays empty rather than becoming the root.
    const std::string expected = layout.Expected.empty() ? "" : m_root + "/" + layout.Expected;
    EXPECT_EQ(LocaleFolderFor(m_root + "/" + layout.Executable), expected);
}

// The last argument names each case by its Name field.
INSTANTIATE_TEST_SUITE_P(
    Layouts, TLocaleFolder,
    testing::Values(
        TLayout{
            "Install", {"bin", "share/locale"}, {}, "bin/kazeruno-batch", "bin/../share/locale"},
        TLayout{"PortableArchive",
                {"Kazeruno/locale", "share/locale"},
                {},
                "Kazeruno/kazeruno",
                "Kazeruno/locale"},
        // /usr/bin/locale is the program locale(1), not a folder.
        TLayout{"ProgramNamedLocale",
                {"bin", "share/locale"},
                {"bin/locale"},
                "bin/kazeruno",
                "bin/../share/locale"},
        TLayout{"Neither", {"bin", "share"}, {}, "bin/kazeruno-batch", ""}),
    [](const testing::TestParamInfo<TLayout>& info) { return info.param.Name; });

}  // namespace
