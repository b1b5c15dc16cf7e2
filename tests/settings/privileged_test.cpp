#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include "platform/unique_fd.h"
#include "settings/auto_close.h"
#include "tests/settings/option_texts.h"
#include "tests/support/child_process.h"
#include "tests/support/folder_contents.h"
#include "tests/support/nobody.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/small_tmpfs.h"

using namespace kazeruno;

// Failures that root never meets on its own: each case runs in a forked child
// that gives up root, or mounts a file system of its own that only it sees.
namespace {

namespace fs = std::filesystem;
using TNames = std::vector<std::string>;

constexpr char kNotRoot[] = "needs root: the child gives up root to meet a refusal";

struct TRightsCase {
    const char* Name;
    mode_t FolderMode;
    int FileMode;          // -1: no file
    bool Load;             // LoadAutoCloseFrom, else SaveAutoCloseTo
    const char* Expected;  // "open" or "create"
};

const TRightsCase kRights[] = {
    // The file exists but may not be read.
    {"unreadable_file", 0755, 0600, true, "open"},
    // A folder that does not allow creating files: no file yet ...
    {"folder_refuses_new_file", 0755, -1, false, "create"},
    // ... and a file that the user may not write either, so not even in place.
    {"folder_and_file_refuse", 0755, 0644, false, "create"},
    // A writable folder holding a file that the user may not write.
    {"file_not_writable_by_user", 0777, 0644, false, "create"},
};

void PrintTo(const TRightsCase& c, std::ostream* os) {
    *os << c.Name;
}

class TOtherUser : public testing::TestWithParam<TRightsCase> {};

TEST_P(TOtherUser, RefusalReachesTheCallerAndTheFileStays) {
    if (::geteuid() != 0)
        GTEST_SKIP() << kNotRoot;
    const TRightsCase& c = GetParam();
    TScratchFolder folder;
    const fs::path inner = folder / "exe";
    fs::create_directory(inner);
    const std::string ini = (inner / "Pelutana.ini").string();
    if (c.FileMode >= 0) {
        PutFileBytes(ini, kOn);
        ASSERT_EQ(::chmod(ini.c_str(), static_cast<mode_t>(c.FileMode)), 0);
    }
    ASSERT_EQ(::chmod(inner.c_str(), c.FolderMode), 0);

    const std::string outcome = InChild([&] {
        if (!BecomeNobody())
            return std::string("could not become nobody");
        if (c.Load)
            return Outcome([&] { LoadAutoCloseFrom(ini, [](bool) {}); });
        return Outcome([&] { SaveAutoCloseTo(ini, false); });
    });

    const std::string expected =
        std::string(c.Expected) == "open" ? OpenFailure(ini) : CreateFailure(ini);
    EXPECT_EQ(outcome, expected);
    if (c.FileMode >= 0) {
        EXPECT_EQ(FileBytes(ini), kOn);
        EXPECT_EQ(NamesIn(inner), TNames{"Pelutana.ini"});
    } else {
        EXPECT_EQ(NamesIn(inner), TNames{});
    }
}

INSTANTIATE_TEST_SUITE_P(Rights, TOtherUser, testing::ValuesIn(kRights),
                         [](const auto& info) { return std::string(info.param.Name); });

// A file made writable for all in a folder where the user may not make files
// (an administrator's doing): no new file can take its place, so starts and
// closes write it in place. Nothing is refused, the bytes are as always, the
// file keeps its owner and mode, and nothing appears beside it.
TEST(TOtherUser, WritableFileInAFolderThatRefusesNewFilesIsWrittenInPlace) {
    if (::geteuid() != 0)
        GTEST_SKIP() << kNotRoot;
    TScratchFolder folder;
    const fs::path inner = folder / "exe";
    fs::create_directory(inner);
    const std::string ini = (inner / "Pelutana.ini").string();
    PutFileBytes(ini, "; by hand\r\n[Option]\r\nAutoClose = 1\r\n");
    ASSERT_EQ(::chmod(ini.c_str(), 0666), 0);
    ASSERT_EQ(::chmod(inner.c_str(), 0755), 0);

    const std::string outcome = InChild([&] {
        if (!BecomeNobody())
            return std::string("could not become nobody");
        std::string shown = "not set";
        std::string result =
            Outcome([&] { LoadAutoCloseFrom(ini, [&](bool on) { shown = on ? "on" : "off"; }); });
        result += " | " + shown + " | " + FileBytes(ini);
        return result + " | " + Outcome([&] { SaveAutoCloseTo(ini, false); });
    });
    EXPECT_EQ(outcome, "ok | on | [Option]\r\nAutoClose=1\r\n\r\n | ok");
    EXPECT_EQ(FileBytes(ini), "[Option]\r\nautoclose=0\r\n\r\n");
    struct stat info {};
    ASSERT_EQ(::stat(ini.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0666u);
    EXPECT_EQ(info.st_uid, 0u);
    EXPECT_EQ(NamesIn(inner), TNames{"Pelutana.ini"});
}

// Another copy of the program reading the file holds its lock, which lets
// others read but not write: the in-place write must not go ahead under it, so
// the close fails as for a file open in another program, and the file stays.
TEST(TOtherUser, InPlaceWriteUnderAnotherReadersLockIsRefused) {
    if (::geteuid() != 0)
        GTEST_SKIP() << kNotRoot;
    TScratchFolder folder;
    const fs::path inner = folder / "exe";
    fs::create_directory(inner);
    const std::string ini = (inner / "Pelutana.ini").string();
    PutFileBytes(ini, kOn);
    ASSERT_EQ(::chmod(ini.c_str(), 0666), 0);
    ASSERT_EQ(::chmod(inner.c_str(), 0755), 0);
    // Held by this process; the child opens the file anew, so the lock is not its own.
    const TUniqueFd held(::open(ini.c_str(), O_RDWR | O_CLOEXEC));
    ASSERT_TRUE(held);
    ASSERT_EQ(::flock(held.Get(), LOCK_SH | LOCK_NB), 0);

    const std::string outcome = InChild([&] {
        if (!BecomeNobody())
            return std::string("could not become nobody");
        return Outcome([&] { SaveAutoCloseTo(ini, false); }) + " | " +
               CauseOf([&] { SaveAutoCloseTo(ini, false); });
    });
    EXPECT_EQ(outcome, CreateFailure(ini) + " | replace " + ini + ": EAGAIN");
    EXPECT_EQ(FileBytes(ini), kOn);
    EXPECT_EQ(NamesIn(inner), TNames{"Pelutana.ini"});
}

// A folder in the file's place reads as no file even when the user may not
// open it: the option shows off, and only writing back fails.
TEST(TOtherUser, UnreadableFolderInTheFilesPlaceReadsAsNoFile) {
    if (::geteuid() != 0)
        GTEST_SKIP() << kNotRoot;
    TScratchFolder folder;
    const fs::path inner = folder / "exe";
    fs::create_directories(inner / "Pelutana.ini");
    ASSERT_EQ(::chmod((inner / "Pelutana.ini").c_str(), 0), 0);
    ASSERT_EQ(::chmod(inner.c_str(), 0777), 0);
    const std::string ini = (inner / "Pelutana.ini").string();

    const std::string outcome = InChild([&] {
        if (!BecomeNobody())
            return std::string("could not become nobody");
        std::string shown = "not set";
        const std::string failure =
            Outcome([&] { LoadAutoCloseFrom(ini, [&](bool on) { shown = on ? "on" : "off"; }); });
        return shown + " then " + failure;
    });
    EXPECT_EQ(outcome, "off then " + CreateFailure(ini));
}

// A configuration folder that the user may not make: the option shows off and
// writing back fails naming the file; nothing appears.
TEST(TOtherUser, ConfigurationFolderThatCannotBeMadeRefusesTheFile) {
    if (::geteuid() != 0)
        GTEST_SKIP() << kNotRoot;
    TScratchFolder folder;
    const fs::path home = folder / "home";
    fs::create_directory(home);
    ASSERT_EQ(::chmod(home.c_str(), 0755), 0);
    const std::string ini = (home / ".config/kazeruno/Pelutana.ini").string();

    const std::string outcome = InChild([&] {
        if (!BecomeNobody())
            return std::string("could not become nobody");
        std::string shown = "not set";
        const std::string failure = Outcome([&] {
            LoadAutoCloseFrom(
                ini, [&](bool on) { shown = on ? "on" : "off"; }, TMissingFolders::Make);
        });
        return shown + " then " + failure;
    });
    EXPECT_EQ(outcome, "off then " + CreateFailure(ini));
    EXPECT_EQ(NamesIn(home), TNames{});
}

// Fills the file system at folder up to its last byte.
bool FillUp(const fs::path& folder) {
    const std::string block(4096, 'f');
    FILE* filler = std::fopen((folder / "filler").c_str(), "wb");
    if (!filler)
        return false;
    std::setvbuf(filler, nullptr, _IONBF, 0);
    while (std::fwrite(block.data(), 1, block.size(), filler) == block.size()) {
    }
    std::fclose(filler);
    return true;
}

TEST(FullDisk, ShortWriteLeavesTheOldFileWhole) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to mount a small tmpfs";
    TScratchFolder folder;
    const fs::path disk = folder / "disk";
    fs::create_directory(disk);
    const std::string ini = (disk / "Pelutana.ini").string();
    // Larger than a page, so that the new file needs more than the space left.
    const std::string old =
        "[other]\r\nbig=" + std::string(6000, 'x') + "\r\n[option]\r\nautoclose=1\r\n";

    const std::string outcome = InChild([&] {
        if (!PrivateMounts())
            return std::string("skip: no private mount namespace");
        const TSmallTmpfs mounted(disk, "size=64k,mode=0755");
        if (!mounted.Mounted())
            return std::string("skip: mount -t tmpfs refused");
        PutFileBytes(ini, old);
        if (!FillUp(disk))
            return std::string("could not fill the disk");
        // One page free: the first write is cut short, the next one fails.
        fs::resize_file(disk / "filler", fs::file_size(disk / "filler") - 4096);
        std::string result = Outcome([&] { SaveAutoCloseTo(ini, false); });
        result += " | " + CauseOf([&] { SaveAutoCloseTo(ini, false); });
        result += FileBytes(ini) == old ? " | old file whole" : " | old file changed";
        fs::remove(disk / "filler");
        for (const std::string& name : NamesIn(disk))
            result += " | " + name;
        return result;
    });

    if (outcome.starts_with("skip: "))
        GTEST_SKIP() << outcome;
    EXPECT_EQ(outcome, "EWriteError: ストリームへの書き込みエラー | write " + ini +
                           ": ENOSPC | old file whole | Pelutana.ini");
}

// LoadAutoClose and SaveAutoClose as the main window calls them, on the file
// in the place this build keeps it.
struct TFakeCheckBox {
    void SetChecked(bool on) { Checked = on; }
    bool Checked = false;
};

// Starts and closes as the window does, on a file that first holds the option on.
std::string StartAndClose(const std::string& ini) {
    PutFileBytes(ini, "[Option]\r\nAutoClose = 1\r\n");
    TFakeCheckBox box;
    std::string result = Outcome([&] { LoadAutoClose(box); });
    result += box.Checked ? " | checked" : " | unchecked";
    result += " | " + std::to_string(FileBytes(ini).size());
    result += " | " + Outcome([] { SaveAutoClose(false); });
    return result + " | " + FileBytes(ini);
}

const std::string kStartAndClose = "ok | checked | 25 | ok | [Option]\r\nautoclose=0\r\n\r\n";

#if KAZERUNO_SETTINGS_IN_CONFIG_HOME

// A first start makes the folders; nothing is written beside the program.
TEST(InTheConfigurationFolder, WindowCallsUseTheUsersFile) {
    TScratchFolder folder;
    const std::string ini = folder / "config/kazeruno/Pelutana.ini";
    const std::string outcome = InChild([&] {
        ::setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
        TFakeCheckBox box;
        std::string result = Outcome([&] { LoadAutoClose(box); });
        result += " | " + std::to_string(FileBytes(ini).size());
        return result + " | " + StartAndClose(ini);
    });
    EXPECT_EQ(outcome, "ok | 0 | " + kStartAndClose);
    EXPECT_FALSE(fs::exists(fs::path(KAZERUNO_TEST_BINARY_DIR) / "Pelutana.ini"));
}

#else

// A tmpfs that only the child sees covers the program's folder.
TEST(BesideTheExecutable, WindowCallsUseTheFileNextToTheProgram) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to mount a tmpfs over the program's folder";
    const std::string programFolder = KAZERUNO_TEST_BINARY_DIR;
    const std::string outcome = InChild([&] {
        if (!PrivateMounts())
            return std::string("skip: no private mount namespace");
        const TSmallTmpfs mounted(programFolder, "size=64k");
        if (!mounted.Mounted())
            return std::string("skip: mount -t tmpfs refused");
        return StartAndClose(programFolder + "/Pelutana.ini");
    });
    if (outcome.starts_with("skip: "))
        GTEST_SKIP() << outcome;
    EXPECT_EQ(outcome, kStartAndClose);
}

#endif

}  // namespace
