/*
 * Runs LoadAutoCloseFrom and SaveAutoCloseTo on real files in a scratch folder and checks what a
 * start and a close leave on disk: the bytes, the permission bits, symbolic links and the folders
 * above the file. Failures must reach the caller as the texts of CreateFailure or OpenFailure
 * while the old file and anything beside it stay as they were. The TSettingsFile fixture gives
 * each test a fresh folder and the file's path, and its Load runs one start through Outcome and
 * reports what the check box was set to. Fixtures derived from it take modes, folder cases and
 * link cases as parameters, and most tests end by listing the folder to show that no new file was
 * left beside the old one.
 */
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "settings/auto_close.h"
#include "settings/replace_file.h"
#include "tests/settings/option_texts.h"
#include "tests/support/child_process.h"
#include "tests/support/folder_contents.h"
#include "tests/support/scratch_folder.h"

using namespace kazeruno;

// The option on real files: what starts and closes leave on disk, and how
// each failure of the file reaches the caller without harming the old file.
namespace {

namespace fs = std::filesystem;
using TNames = std::vector<std::string>;

// Uses lstat so that a link gives its own bits, not its target's; the 07777 mask keeps the set-id
// and sticky bits that the 06644 case needs.
mode_t ModeOf(const std::string& path) {
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info.st_mode & 07777;
}

class TSettingsFile : public testing::Test {
  protected:
    // Runs LoadAutoCloseFrom on the test's file; what the check box was set to, if anything.
    std::optional<bool> Load(std::string* outcome = nullptr) {
        // Stays empty when the callback never runs, as for the FIFO or the locked file.
        std::optional<bool> shown;
        const std::string result =
            Outcome([&] { LoadAutoCloseFrom(m_ini, [&shown](bool on) { shown = on; }); });
        // Without a place for the outcome, the start must succeed; with one, a test can check the
        // failure and still see what was shown.
        if (outcome) {
            *outcome = result;
        } else {
            EXPECT_EQ(result, "ok");
        }
        return shown;
    }

    TScratchFolder m_folder;
    // Declared after m_folder, so it is built from a folder that already exists.
    const std::string m_ini = m_folder / "Pelutana.ini";
};

// 25 bytes are "[option]\r\n" (10), "autoclose=0\r\n" (13) and the closing "\r\n" (2).
TEST_F(TSettingsFile, MissingFileGivesEmptyFileThenTwentyFiveBytesAtClose) {
    EXPECT_EQ(Load(), false);
    ASSERT_TRUE(fs::is_regular_file(m_ini));
    EXPECT_EQ(fs::file_size(m_ini), 0u);

    SaveAutoCloseTo(m_ini, false);
    EXPECT_EQ(FileBytes(m_ini), "[option]\r\nautoclose=0\r\n\r\n");
    EXPECT_EQ(fs::file_size(m_ini), 25u);
    EXPECT_EQ(NamesIn(m_folder.Path()), TNames{"Pelutana.ini"});
}

TEST_F(TSettingsFile, NewFileGetsTheUsualModeOfANewFile) {
    // 0666 under umask 027 gives 0640; the old mask is restored so that later tests see the usual
    // one.
    const mode_t old = ::umask(027);
    SaveAutoCloseTo(m_ini, true);
    ::umask(old);
    EXPECT_EQ(ModeOf(m_ini), 0640u);
}

TEST_F(TSettingsFile, CloseTakesInChangesMadeSinceTheStart) {
    PutFileBytes(m_ini, kOn);
    EXPECT_EQ(Load(), true);
    // Edited by hand after the start: the close must read the file again, or the added section
    // would be lost.
    PutFileBytes(m_ini, FileBytes(m_ini) + "[editor]\r\nadded=by hand\r\n");
    SaveAutoCloseTo(m_ini, false);
    EXPECT_EQ(FileBytes(m_ini), kOffWritten + "[editor]\r\nadded=by hand\r\n\r\n");
}

// A large file of many sections takes the written form at its first start
// and keeps its size from then on: starts and closes add nothing.
TEST_F(TSettingsFile, RewritesDoNotGrowTheFile) {
    std::string lines;
    std::string written;
    // Each LF-only "[s]\n" becomes "[s]\r\n\r\n" in the written form, so the second Load shows
    // that a rewrite of the written form adds nothing.
    for (int i = 0; i < 20000; ++i) {
        lines += "[s]\n";
        written += "[s]\r\n\r\n";
    }
    PutFileBytes(m_ini, lines + "[option]\nautoclose=1\n");
    EXPECT_EQ(Load(), true);
    EXPECT_EQ(FileBytes(m_ini), written + kOnWritten);
    EXPECT_EQ(Load(), true);
    EXPECT_EQ(FileBytes(m_ini), written + kOnWritten);
    SaveAutoCloseTo(m_ini, false);
    EXPECT_EQ(Load(), false);
    EXPECT_EQ(FileBytes(m_ini), written + kOffWritten);
}

// Files of the user's that look like the program's own new files are theirs:
// starts and closes leave them as they are.
TEST_F(TSettingsFile, UsersHiddenFilesBesideItAreKept) {
    // The names look like the ".kazeruno-" files that a rewrite makes beside the file, yet they
    // must come through untouched.
    const TNames names = {".kazeruno-12345678", ".kazeruno-settings", "Pelutana.ini"};
    PutFileBytes(m_folder / names[0], "mine");
    PutFileBytes(m_folder / names[1], kOnWritten);
    PutFileBytes(m_ini, kOn);
    EXPECT_EQ(Load(), true);
    SaveAutoCloseTo(m_ini, false);
    EXPECT_EQ(FileBytes(m_ini), kOffWritten);
    EXPECT_EQ(FileBytes(m_folder / names[0]), "mine");
    EXPECT_EQ(FileBytes(m_folder / names[1]), kOnWritten);
    EXPECT_EQ(NamesIn(m_folder.Path()), names);
}

class TKeptMode : public TSettingsFile, public testing::WithParamInterface<mode_t> {};

TEST_P(TKeptMode, ReplacingKeepsThePermissionBits) {
    PutFileBytes(m_ini, kOn);
    ASSERT_EQ(::chmod(m_ini.c_str(), GetParam()), 0);
    SaveAutoCloseTo(m_ini, false);
    EXPECT_EQ(FileBytes(m_ini), kOffWritten);
    EXPECT_EQ(ModeOf(m_ini), GetParam());
    EXPECT_EQ(NamesIn(m_folder.Path()), TNames{"Pelutana.ini"});
}

// 06644 is named "mode6644", 0640 "mode0640".
std::string OctalName(const testing::TestParamInfo<mode_t>& info) {
    char name[16];
    std::snprintf(name, sizeof name, "mode%04o", static_cast<unsigned>(info.param));
    return name;
}

INSTANTIATE_TEST_SUITE_P(Modes, TKeptMode, testing::Values(0600, 0640, 0604, 0666, 0755, 06644),
                         OctalName);

class TReadOnlyFile : public TSettingsFile, public testing::WithParamInterface<mode_t> {};

// No write bit for anyone means read-only, for root too.
TEST_P(TReadOnlyFile, ShowsTheOptionThenRefusesToReplaceIt) {
    PutFileBytes(m_ini, kOn);
    ASSERT_EQ(::chmod(m_ini.c_str(), GetParam()), 0);
    std::string outcome;
    // The callback runs with on, yet the start still reports a failure, because it also tries to
    // rewrite the file.
    EXPECT_EQ(Load(&outcome), true);
    EXPECT_EQ(outcome, CreateFailure(m_ini));
    EXPECT_EQ(Outcome([&] { SaveAutoCloseTo(m_ini, false); }), CreateFailure(m_ini));

    EXPECT_EQ(FileBytes(m_ini), kOn);
    EXPECT_EQ(ModeOf(m_ini), GetParam());
    EXPECT_EQ(NamesIn(m_folder.Path()), TNames{"Pelutana.ini"});
}

INSTANTIATE_TEST_SUITE_P(Modes, TReadOnlyFile, testing::Values(0444, 0555, 0400), OctalName);

TEST_F(TSettingsFile, FolderInTheFilesPlaceReadsEmptyButCannotBeReplaced) {
    // The directory reads as no file, so the check box shows off.
    fs::create_directory(m_ini);
    std::string outcome;
    EXPECT_EQ(Load(&outcome), false);
    EXPECT_EQ(outcome, CreateFailure(m_ini));
    EXPECT_EQ(Outcome([&] { SaveAutoCloseTo(m_ini, true); }), CreateFailure(m_ini));
    EXPECT_TRUE(fs::is_directory(m_ini));
    EXPECT_TRUE(fs::is_empty(m_ini));
    EXPECT_EQ(NamesIn(m_folder.Path()), TNames{"Pelutana.ini"});
}

TEST_F(TSettingsFile, FifoInTheFilesPlaceFailsWithoutWaiting) {
    // Opening a FIFO for reading would wait for a writer; the start must fail at once instead of
    // hanging the test.
    ASSERT_EQ(::mkfifo(m_ini.c_str(), 0644), 0);
    std::string outcome;
    EXPECT_EQ(Load(&outcome), std::nullopt);
    EXPECT_EQ(outcome, OpenFailure(m_ini));
    EXPECT_TRUE(fs::is_fifo(m_ini));
    EXPECT_EQ(NamesIn(m_folder.Path()), TNames{"Pelutana.ini"});
}

// The place in the user's configuration folder: missing folders are made on
// the first write, private to the user as the XDG rules ask.
TEST_F(TSettingsFile, MissingFoldersAreMadeOnTheFirstWriteWhenAsked) {
    const std::string ini = m_folder / "config/deep/kazeruno/Pelutana.ini";
    std::optional<bool> shown;
    // Under umask 022 new folders could be 0755; the test expects 0700.
    const mode_t old = ::umask(022);
    const std::string outcome = Outcome([&] {
        LoadAutoCloseFrom(
            ini, [&shown](bool on) { shown = on; }, TMissingFolders::Make);
    });
    ::umask(old);
    ASSERT_EQ(outcome, "ok");
    EXPECT_EQ(shown, false);
    EXPECT_EQ(FileBytes(ini), "");
    for (const char* folder : {"config", "config/deep", "config/deep/kazeruno"})
        EXPECT_EQ(ModeOf(m_folder / folder), 0700u) << folder;

    SaveAutoCloseTo(ini, true, TMissingFolders::Make);
    EXPECT_EQ(FileBytes(ini), kOnWritten);
    EXPECT_EQ(NamesIn(m_folder / "config/deep/kazeruno"), TNames{"Pelutana.ini"});
}

struct TFolderCase {
    const char* Name;
    void (*Prepare)(const TScratchFolder& folder);  // puts things in the way under config/
    TMissingFolders Folders;
    const char* Written;  // the file that gets the content, or nullptr for EFCreateError
    const char* Kept;     // a file put in the way that must keep its content, or nullptr
};

// Refuse with missing folders, a file or dangling link where a folder is needed, and a file above
// it, all end in a create failure; a link to a folder is followed, and an existing folder is used
// as it is.
const TFolderCase kFolders[] = {
    {"missing_folders_refused", [](const TScratchFolder&) {}, TMissingFolders::Refuse, nullptr,
     nullptr},
    {"file_in_the_folders_place",
     [](const TScratchFolder& f) {
         fs::create_directory(f / "config");
         PutFileBytes(f / "config/kazeruno", "kept");
     },
     TMissingFolders::Make, nullptr, "config/kazeruno"},
    {"file_above_the_folder", [](const TScratchFolder& f) { PutFileBytes(f / "config", "kept"); },
     TMissingFolders::Make, nullptr, "config"},
    {"dangling_link_in_the_folders_place",
     [](const TScratchFolder& f) {
         fs::create_directory(f / "config");
         fs::create_symlink("nowhere", f / "config/kazeruno");
     },
     TMissingFolders::Make, nullptr, nullptr},
    {"link_to_a_folder",
     [](const TScratchFolder& f) {
         fs::create_directories(f / "config/real");
         fs::create_directory_symlink("real", f / "config/kazeruno");
     },
     TMissingFolders::Make, "config/real/Pelutana.ini", nullptr},
    {"existing_folder",
     [](const TScratchFolder& f) {
         fs::create_directories(f / "config/kazeruno");
         ::chmod((f / "config/kazeruno").c_str(), 0751);
     },
     TMissingFolders::Make, "config/kazeruno/Pelutana.ini", nullptr},
};

void PrintTo(const TFolderCase& c, std::ostream* os) {
    *os << c.Name;
}

class TFolderAboveTheFile : public TSettingsFile,
                            public testing::WithParamInterface<TFolderCase> {};

// Whatever stands in the way is left as it was; an existing folder keeps its mode.
TEST_P(TFolderAboveTheFile, IsUsedMadeOrRefused) {
    const TFolderCase& c = GetParam();
    c.Prepare(m_folder);
    // Listed after Prepare, so the things put in the way count as expected contents.
    const TNames before = NamesIn(m_folder.Path());
    const std::string folder = m_folder / "config/kazeruno";
    const mode_t folderMode = ModeOf(folder);
    const std::string ini = folder + "/Pelutana.ini";
    std::optional<bool> shown;
    const std::string load = Outcome([&] {
        LoadAutoCloseFrom(
            ini, [&shown](bool on) { shown = on; }, c.Folders);
    });
    const std::string save = Outcome([&] { SaveAutoCloseTo(ini, true, c.Folders); });
    // The check box is set to off even where the file cannot be made.
    EXPECT_EQ(shown, false);
    if (c.Written) {
        EXPECT_EQ(load, "ok");
        EXPECT_EQ(save, "ok");
        EXPECT_EQ(FileBytes(m_folder / c.Written), kOnWritten);
    } else {
        EXPECT_EQ(load, CreateFailure(ini));
        EXPECT_EQ(save, CreateFailure(ini));
    }
    if (c.Kept) {
        EXPECT_EQ(FileBytes(m_folder / c.Kept), "kept");
    }
    // Compared with the mode taken before the calls, so that a folder the calls had to make, or
    // one already there, must not have changed.
    EXPECT_EQ(ModeOf(folder), folderMode);
    EXPECT_EQ(NamesIn(m_folder.Path()), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, TFolderAboveTheFile, testing::ValuesIn(kFolders),
                         [](const auto& info) { return std::string(info.param.Name); });

// A program that writes the file under an exclusive lock keeps us from reading
// a half-written file: the read fails as on a file open for writing elsewhere.
TEST_F(TSettingsFile, FileLockedByAWriterCannotBeRead) {
    PutFileBytes(m_ini, kOn);
    // flock locks belong to the open file description, so the start's own open conflicts with this
    // one even in the same process.
    const int writer = ::open(m_ini.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::flock(writer, LOCK_EX), 0);

    std::string outcome;
    EXPECT_EQ(Load(&outcome), std::nullopt);
    EXPECT_EQ(outcome, OpenFailure(m_ini));
    // The close reads the file before writing it, so it too fails to open and never reaches the
    // write.
    EXPECT_EQ(Outcome([&] { SaveAutoCloseTo(m_ini, false); }), OpenFailure(m_ini));
    EXPECT_EQ(FileBytes(m_ini), kOn);

    ::close(writer);
    EXPECT_EQ(Load(), true);
}

// Shared locks do not conflict, so a start must still read while another reader holds one.
TEST_F(TSettingsFile, ReadersDoNotKeepEachOtherOut) {
    PutFileBytes(m_ini, kOn);
    const int reader = ::open(m_ini.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    ASSERT_EQ(::flock(reader, LOCK_SH), 0);
    EXPECT_EQ(Load(), true);
    ::close(reader);
}

struct TLinkCase {
    const char* Name;
    const char*
        LinkTarget;      // what Pelutana.ini points to; chain.ini, when used, to real/target.ini
    const char* Target;  // the file that must receive the content
};

// The empty LinkTarget of the absolute case is replaced by the absolute path of real/target.ini.
const TLinkCase kLinks[] = {
    {"relative", "real/target.ini", "real/target.ini"},
    {"absolute", "", "real/target.ini"},  // filled with the absolute path
    {"chain", "chain.ini", "real/target.ini"},
    {"dangling", "real/new.ini", "real/new.ini"},
};

void PrintTo(const TLinkCase& c, std::ostream* os) {
    *os << c.Name;
}

class TSymbolicLink : public TSettingsFile, public testing::WithParamInterface<TLinkCase> {};

TEST_P(TSymbolicLink, StaysALinkAndItsTargetGetsTheContent) {
    const TLinkCase& c = GetParam();
    fs::create_directory(m_folder / "real");
    // The dangling case has no target file; the write must create real/new.ini through the link.
    if (std::string(c.Name) != "dangling") {
        PutFileBytes(m_folder / "real/target.ini", kOn);
        ::chmod((m_folder / "real/target.ini").c_str(), 0640);
    }
    // Made in every case, so that each listing of the folder holds chain.ini.
    fs::create_symlink("real/target.ini", m_folder / "chain.ini");
    const std::string linkTarget =
        *c.LinkTarget ? std::string(c.LinkTarget) : m_folder / "real/target.ini";
    fs::create_symlink(linkTarget, m_ini);

    SaveAutoCloseTo(m_ini, false);

    EXPECT_TRUE(fs::is_symlink(m_ini));
    // The link keeps its own text, relative or absolute, and only its target changes.
    EXPECT_EQ(fs::read_symlink(m_ini).string(), linkTarget);
    EXPECT_EQ(FileBytes(m_folder / c.Target), kOffWritten);
    if (std::string(c.Name) != "dangling") {
        EXPECT_EQ(ModeOf(m_folder / c.Target), 0640u);
    }
    const TNames real =
        std::string(c.Name) == "dangling" ? TNames{"new.ini"} : TNames{"target.ini"};
    EXPECT_EQ(NamesIn(m_folder / "real"), real);
    EXPECT_EQ(NamesIn(m_folder.Path()), (TNames{"Pelutana.ini", "chain.ini", "real"}));
}

INSTANTIATE_TEST_SUITE_P(Links, TSymbolicLink, testing::ValuesIn(kLinks),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TSettingsFile, LinkToAFileWithTheLongestNameIsWritten) {
    // 251 bytes plus ".ini" make 255, the longest name most Linux file systems allow.
    const std::string longest = std::string(251, 'n') + ".ini";  // 255 bytes
    PutFileBytes(m_folder / longest, kOn);
    fs::create_symlink(longest, m_ini);
    SaveAutoCloseTo(m_ini, false);
    EXPECT_TRUE(fs::is_symlink(m_ini));
    EXPECT_EQ(FileBytes(m_folder / longest), kOffWritten);
    EXPECT_EQ(NamesIn(m_folder.Path()), (TNames{"Pelutana.ini", longest}));
}

TEST_F(TSettingsFile, LinkLoopCannotBeReplaced) {
    fs::create_symlink("other.ini", m_ini);
    fs::create_symlink("Pelutana.ini", m_folder / "other.ini");
    // The close reads first and fails to open through the loop; ReplaceFile alone fails at
    // creating the new file.
    EXPECT_EQ(Outcome([&] { SaveAutoCloseTo(m_ini, true); }), OpenFailure(m_ini));
    EXPECT_EQ(Outcome([&] { ReplaceFile(m_ini, kOnWritten); }), CreateFailure(m_ini));
    // The loop stays as it was, and nothing is added beside it.
    EXPECT_EQ(fs::read_symlink(m_ini), "other.ini");
    EXPECT_EQ(NamesIn(m_folder.Path()), (TNames{"Pelutana.ini", "other.ini"}));
}

}  // namespace
