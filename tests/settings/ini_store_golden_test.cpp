#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "settings/auto_close.h"
#include "tests/support/folder_contents.h"
#include "tests/support/scratch_folder.h"

using namespace kazeruno;

// Each folder under golden/ holds a settings file as found (input.ini), as a
// start leaves it (written.ini) and as closing with the option off or on then
// leaves it (saved_off.ini, saved_on.ini). The cases run on real files through
// the calls that the main window makes.
namespace {

namespace fs = std::filesystem;

struct TGoldenCase {
    const char* Name;
    bool On;                     // what the check box shows after the start
    std::optional<bool> Closed;  // the value saved at close, when the case has a saved file
};

const TGoldenCase kCases[] = {
    {"empty", false, false},
    {"empty", false, true},
    {"spaced_header", true, false},
    {"duplicates", true, false},
    {"key_in_earlier_section", false, true},
    {"entries_without_equals", false, true},
    {"comments_and_preamble", true, false},
    {"lf_only", true, std::nullopt},
    {"cr_only", true, std::nullopt},
    {"mixed_endings", true, std::nullopt},
    {"foreign_bytes", true, false},
    {"control_trim", false, std::nullopt},
    {"utf8_bom", false, true},
    {"other_sections", false, true},
    {"odd_lines", false, true},
};

std::string Golden(const std::string& caseName, const std::string& file) {
    const fs::path path = fs::path(KAZERUNO_GOLDEN_DIR) / caseName / file;
    if (!fs::is_regular_file(path))
        ADD_FAILURE() << "missing golden file " << path;
    return FileBytes(path);
}

void PrintTo(const TGoldenCase& c, std::ostream* os) {
    *os << c.Name;
}

class TGoldenFile : public testing::TestWithParam<TGoldenCase> {};

TEST_P(TGoldenFile, StartAndCloseWriteTheExpectedBytes) {
    const TGoldenCase& c = GetParam();
    TScratchFolder folder;
    const std::string ini = folder / "Pelutana.ini";
    PutFileBytes(ini, Golden(c.Name, "input.ini"));

    std::optional<bool> shown;
    LoadAutoCloseFrom(ini, [&shown](bool on) { shown = on; });
    EXPECT_EQ(shown, c.On);
    EXPECT_EQ(FileBytes(ini), Golden(c.Name, "written.ini"));

    if (c.Closed) {
        SaveAutoCloseTo(ini, *c.Closed);
        EXPECT_EQ(FileBytes(ini), Golden(c.Name, *c.Closed ? "saved_on.ini" : "saved_off.ini"));
        // A second start reads back what was saved and changes nothing more.
        const std::string saved = FileBytes(ini);
        LoadAutoCloseFrom(ini, [&shown](bool on) { shown = on; });
        EXPECT_EQ(shown, *c.Closed);
        EXPECT_EQ(FileBytes(ini), saved);
    }
    EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"Pelutana.ini"});
}

INSTANTIATE_TEST_SUITE_P(Cases, TGoldenFile, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<TGoldenCase>& info) {
                             std::string name = info.param.Name;
                             if (info.param.Closed)
                                 name += *info.param.Closed ? "_on" : "_off";
                             return name;
                         });

}  // namespace
