/*
 * Tests where the settings file is placed: beside the running program, or in the user's
 * configuration folder chosen from XDG_CONFIG_HOME and HOME. The configuration-folder rule is
 * driven by a table of explicit values. The version that reads the real environment runs each case
 * in a child through InChild, so the changed variables never reach this process or the other
 * tests. SettingsFileLocation is then compared with whichever place the
 * KAZERUNO_SETTINGS_IN_CONFIG_HOME build switch selects.
 */
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include "settings/settings_location.h"
#include "tests/support/child_process.h"

using namespace kazeruno;

// Both places of the settings file, whichever this build uses, and that the
// build's choice is the one the window calls get.
namespace {

// The failure text expected from Outcome when no absolute folder can be found; table cases with an
// empty Expected compare against it.
const std::string kNoPath = "EFOpenError: ファイル Pelutana.ini は開けません";

std::string ProgramFolder() {
    // canonical resolves symbolic links and relative parts, so the comparison is with the resolved
    // folder the binary runs from.
    return std::filesystem::canonical(KAZERUNO_TEST_BINARY_DIR).string();
}

TEST(SettingsBesideExecutable, IsPelutanaIniInTheFolderOfTheRunningProgram) {
    const TSettingsLocation place = SettingsBesideExecutable();
    EXPECT_EQ(place.File, ProgramFolder() + "/Pelutana.ini");
    // Refuse: the folder beside the program is never created for the file.
    EXPECT_EQ(place.Folders, TMissingFolders::Refuse);
}

struct TConfigHomeCase {
    const char* Name;
    const char* XdgConfigHome;  // nullptr: unset
    const char* Home;           // nullptr: unset
    const char* Expected;       // the file, or the failure
};

// Rule shown by the cases: XDG_CONFIG_HOME is used only when it is absolute, with trailing slashes
// dropped ("/srv/cfg//" gives "/srv/cfg/kazeruno/Pelutana.ini"). Otherwise an absolute HOME plus
// "/.config" is used. An empty Expected marks a case that must fail.
const TConfigHomeCase kConfigHomes[] = {
    {"absolute_variable", "/srv/cfg", "/home/u", "/srv/cfg/kazeruno/Pelutana.ini"},
    {"variable_with_trailing_slashes", "/srv/cfg//", "/home/u", "/srv/cfg/kazeruno/Pelutana.ini"},
    {"variable_is_the_root", "/", "/home/u", "/kazeruno/Pelutana.ini"},
    {"variable_unset", nullptr, "/home/u", "/home/u/.config/kazeruno/Pelutana.ini"},
    {"variable_empty", "", "/home/u", "/home/u/.config/kazeruno/Pelutana.ini"},
    {"variable_relative", "cfg", "/home/u", "/home/u/.config/kazeruno/Pelutana.ini"},
    {"variable_dot_relative", "./cfg", "/home/u/", "/home/u/.config/kazeruno/Pelutana.ini"},
    {"japanese_bytes_kept", "/ホーム/設定 1", "/home/u", "/ホーム/設定 1/kazeruno/Pelutana.ini"},
    {"absolute_variable_without_home", "/srv/cfg", nullptr, "/srv/cfg/kazeruno/Pelutana.ini"},
    {"neither", nullptr, nullptr, ""},
    {"both_relative", "cfg", "home/u", ""},
    {"both_empty", "", "", ""},
};

// Lets gtest show a failing case by its Name instead of its raw field bytes.
void PrintTo(const TConfigHomeCase& c, std::ostream* os) {
    *os << c.Name;
}

class TSettingsInConfigHomeRule : public testing::TestWithParam<TConfigHomeCase> {};

TEST_P(TSettingsInConfigHomeRule, GivesTheFileInTheUsersConfigurationFolder) {
    const TConfigHomeCase& c = GetParam();
    // Starts empty, because a failing call leaves it unassigned.
    TSettingsLocation place{};
    const std::string outcome =
        Outcome([&] { place = SettingsInConfigHome(c.XdgConfigHome, c.Home); });
    if (*c.Expected == '\0') {
        EXPECT_EQ(outcome, kNoPath);
        return;
    }
    // ASSERT stops the test here, so a failed call never reaches the comparisons of place below.
    ASSERT_EQ(outcome, "ok");
    EXPECT_EQ(place.File, c.Expected);
    // Make: unlike the place beside the program, missing folders are created.
    EXPECT_EQ(place.Folders, TMissingFolders::Make);
}

// Each instance is named after its case, for example
// Cases/TSettingsInConfigHomeRule.GivesTheFileInTheUsersConfigurationFolder/variable_unset.
INSTANTIATE_TEST_SUITE_P(Cases, TSettingsInConfigHomeRule, testing::ValuesIn(kConfigHomes),
                         [](const auto& info) { return std::string(info.param.Name); });

// Sets or, for nullptr, removes an environment variable (in a child only).
void SetVariable(const char* name, const char* value) {
    // The third argument 1 replaces a value already set.
    if (value)
        ::setenv(name, value, 1);
    else
        ::unsetenv(name);
}

// The file SettingsInConfigHome() finds in a child with these variables.
std::string FromEnvironment(const char* xdgConfigHome, const char* home) {
    return InChild([&] {
        SetVariable("XDG_CONFIG_HOME", xdgConfigHome);
        SetVariable("HOME", home);
        return SettingsInConfigHome().File;
    });
}

TEST(SettingsInConfigHomeFromEnvironment, ReadsTheVariablesAndFallsBackOnTheAccount) {
    EXPECT_EQ(FromEnvironment("/srv/cfg", "/home/u"), "/srv/cfg/kazeruno/Pelutana.ini");
    EXPECT_EQ(FromEnvironment("cfg", "/home/u"), "/home/u/.config/kazeruno/Pelutana.ini");

    // When neither variable gives an absolute folder, the environment version falls back on the
    // account's home directory. The two-argument version fails instead, as in the both_relative
    // case. The expected path is therefore built from the password entry of the effective user.
    const struct passwd* account = ::getpwuid(::geteuid());
    ASSERT_NE(account, nullptr);
    const std::string accountFile = std::string(account->pw_dir) + "/.config/kazeruno/Pelutana.ini";
    EXPECT_EQ(FromEnvironment(nullptr, nullptr), accountFile);
    EXPECT_EQ(FromEnvironment("", "relative/home"), accountFile);
}

TEST(SettingsFileLocation, IsThePlaceThisBuildWasConfiguredFor) {
    // A known absolute value, so the configuration-folder build gives a path the test can predict.
    const std::string outcome = InChild([] {
        ::setenv("XDG_CONFIG_HOME", "/srv/cfg", 1);
        const TSettingsLocation place = SettingsFileLocation();
        return place.File + (place.Folders == TMissingFolders::Make ? " | make" : " | refuse");
    });
#if KAZERUNO_SETTINGS_IN_CONFIG_HOME
    EXPECT_EQ(outcome, "/srv/cfg/kazeruno/Pelutana.ini | make");
#else
    EXPECT_EQ(outcome, ProgramFolder() + "/Pelutana.ini | refuse");
#endif
}

}  // namespace
