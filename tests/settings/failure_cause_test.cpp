/*
 * Tests settings-file failures from a table. Each case is prepared in a scratch folder and set off
 * in a child process through LoadAutoCloseFrom, SaveAutoCloseTo or ReplaceFile, and the child may
 * first become nobody. The child reports the outer exception and the nested cause. The test
 * compares them with the expected error class, operation, path and errno name. A last test holds a
 * writer's exclusive flock and checks that a save's cause is the lock.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "settings/auto_close.h"
#include "settings/replace_file.h"
#include "tests/support/child_process.h"
#include "tests/support/folder_contents.h"
#include "tests/support/nobody.h"
#include "tests/support/scratch_folder.h"

using namespace kazeruno;

// Each failure of the settings file keeps its cause: the user's message stays
// the program's own, and the system error nested in it names what was being
// done, to which path (the folder that could not be made, not the file), and
// the errno.
namespace {

namespace fs = std::filesystem;

// Which call a case makes; TAs below chooses whether its child keeps root or becomes nobody.
enum class TCall { Load, Save, Replace };
enum class TAs { Root, Nobody };

// Paths are relative to the scratch folder and are joined to it when the case runs.
struct TCauseCase {
    const char* Name;
    void (*Prepare)(const TScratchFolder& folder);
    const char* File;  // the settings file, under the scratch folder
    TCall Call;
    // With Make, the call creates missing folders, so a cause can name a folder under "create
    // directory". With Refuse, a missing folder shows as ENOENT from the replace.
    TMissingFolders Folders;
    TAs As;
    const char* Shown;      // "open" (EFOpenError) or "create" (EFCreateError)
    const char* Operation;  // the cause's
    const char* CausePath;  // the cause's path, under the scratch folder
    const char* ErrnoName;  // the cause's errno
};

// Prepare for cases that need only the empty scratch folder.
void Nothing(const TScratchFolder&) {}

// Refusals that come from mode bits (unreadable_file, folder_refuses_a_new_file,
// configuration_folder_refused) run as nobody. read_only_file runs as root and is still expected
// to fail with EACCES from the replace.
const TCauseCase kCauses[] = {
    {"folder_in_the_files_place",
     [](const TScratchFolder& f) { fs::create_directories(f / "app/Pelutana.ini"); },
     "app/Pelutana.ini", TCall::Load, TMissingFolders::Refuse, TAs::Root, "create", "replace",
     "app/Pelutana.ini", "EISDIR"},
    {"read_only_file",
     [](const TScratchFolder& f) {
         fs::create_directory(f / "app");
         PutFileBytes(f / "app/Pelutana.ini", "");
         ::chmod((f / "app/Pelutana.ini").c_str(), 0444);
     },
     "app/Pelutana.ini", TCall::Save, TMissingFolders::Refuse, TAs::Root, "create", "replace",
     "app/Pelutana.ini", "EACCES"},
    {"fifo_in_the_files_place",
     [](const TScratchFolder& f) {
         // A FIFO at the file's path must be refused at open with EINVAL rather than read.
         fs::create_directory(f / "app");
         ::mkfifo((f / "app/Pelutana.ini").c_str(), 0644);
     },
     "app/Pelutana.ini", TCall::Load, TMissingFolders::Refuse, TAs::Root, "open", "open",
     "app/Pelutana.ini", "EINVAL"},
    {"link_loop_read",
     [](const TScratchFolder& f) {
         fs::create_directory(f / "app");
         // Two links point at each other, so resolving either ends in ELOOP. The Save case reports
         // it from open, the Replace case below from replace.
         fs::create_symlink("other.ini", f / "app/Pelutana.ini");
         fs::create_symlink("Pelutana.ini", f / "app/other.ini");
     },
     "app/Pelutana.ini", TCall::Save, TMissingFolders::Refuse, TAs::Root, "open", "open",
     "app/Pelutana.ini", "ELOOP"},
    {"link_loop_replaced",
     [](const TScratchFolder& f) {
         fs::create_directory(f / "app");
         fs::create_symlink("other.ini", f / "app/Pelutana.ini");
         fs::create_symlink("Pelutana.ini", f / "app/other.ini");
     },
     "app/Pelutana.ini", TCall::Replace, TMissingFolders::Refuse, TAs::Root, "create", "replace",
     "app/Pelutana.ini", "ELOOP"},
    {"missing_folder_not_made", Nothing, "app/Pelutana.ini", TCall::Load, TMissingFolders::Refuse,
     TAs::Root, "create", "replace", "app/Pelutana.ini", "ENOENT"},
    {"file_in_the_folders_place",
     [](const TScratchFolder& f) {
         fs::create_directory(f / "config");
         // A regular file where the settings folder should be, so making that folder fails with
         // ENOTDIR and the cause names the folder, not the ini file.
         PutFileBytes(f / "config/kazeruno", "kept");
     },
     "config/kazeruno/Pelutana.ini", TCall::Load, TMissingFolders::Make, TAs::Root, "create",
     "create directory", "config/kazeruno", "ENOTDIR"},
    {"file_above_the_folder", [](const TScratchFolder& f) { PutFileBytes(f / "config", "kept"); },
     "config/kazeruno/Pelutana.ini", TCall::Save, TMissingFolders::Make, TAs::Root, "create",
     "create directory", "config/kazeruno", "ENOTDIR"},
    {"unreadable_file",
     [](const TScratchFolder& f) {
         fs::create_directory(f / "app");
         // The file is made by root and then set to mode 0600, so the child, as nobody, cannot
         // open it.
         PutFileBytes(f / "app/Pelutana.ini", "");
         ::chmod((f / "app/Pelutana.ini").c_str(), 0600);
     },
     "app/Pelutana.ini", TCall::Load, TMissingFolders::Refuse, TAs::Nobody, "open", "open",
     "app/Pelutana.ini", "EACCES"},
    {"folder_refuses_a_new_file", [](const TScratchFolder& f) { fs::create_directory(f / "app"); },
     "app/Pelutana.ini", TCall::Save, TMissingFolders::Refuse, TAs::Nobody, "create", "replace",
     "app/Pelutana.ini", "EACCES"},
    {"configuration_folder_refused",
     [](const TScratchFolder& f) { fs::create_directory(f / "home"); },
     "home/.config/kazeruno/Pelutana.ini", TCall::Load, TMissingFolders::Make, TAs::Nobody,
     "create", "create directory", "home/.config", "EACCES"},
};

void PrintTo(const TCauseCase& c, std::ostream* os) {
    *os << c.Name;
}

// Each branch returns the void call, so the switch covers every TCall and nothing runs after it.
void Call(const TCauseCase& c, const std::string& ini) {
    switch (c.Call) {
        case TCall::Load:
            // The callback ignores the value loaded; only the failure matters here.
            return LoadAutoCloseFrom(
                ini, [](bool) {}, c.Folders);
        case TCall::Save:
            return SaveAutoCloseTo(ini, true, c.Folders);
        case TCall::Replace:
            // Any content serves, since these cases expect the replace to fail.
            return ReplaceFile(ini, "[option]\r\n");
    }
}

class TFailureCause : public testing::TestWithParam<TCauseCase> {};

TEST_P(TFailureCause, KeepsWhatWhereAndWhy) {
    const TCauseCase& c = GetParam();
    // Becoming nobody needs root, so without it those cases are skipped rather than failed.
    if (c.As == TAs::Nobody && ::geteuid() != 0)
        GTEST_SKIP() << "needs root: the child gives up root to meet a refusal";
    TScratchFolder folder;
    c.Prepare(folder);
    const std::string ini = folder / c.File;

    // The child keeps the switch to nobody out of this process. The call runs twice, once for the
    // outer exception's text and once for its nested cause.
    const std::string result = InChild([&] {
        if (c.As == TAs::Nobody && !BecomeNobody())
            return std::string("could not become nobody");
        return Outcome([&] { Call(c, ini); }) + " | " + CauseOf([&] { Call(c, ini); });
    });

    // "open" selects the EFOpenError text, any other value the EFCreateError text.
    const std::string shown = std::string(c.Shown) == "open"
                                  ? "EFOpenError: ファイル " + ini + " は開けません"
                                  : "EFCreateError: ファイル " + ini + " を作成できません";
    // For example, file_in_the_folders_place expects "EFCreateError: ファイル
    // <root>/config/kazeruno/Pelutana.ini を作成できません | create directory <root>/config/kazeruno:
    // ENOTDIR".
    EXPECT_EQ(result,
              shown + " | " + c.Operation + " " + (folder / c.CausePath) + ": " + c.ErrnoName);
}

// Each test is named after its case's Name.
INSTANTIATE_TEST_SUITE_P(Causes, TFailureCause, testing::ValuesIn(kCauses),
                         [](const auto& info) { return std::string(info.param.Name); });

// A writer's exclusive lock: the read is refused, and says so.
TEST(TFailureCause, LockHeldByAWriter) {
    TScratchFolder folder;
    const std::string ini = folder / "Pelutana.ini";
    PutFileBytes(ini, "");
    // A separate open gives a separate open file description, so this process's own lock still
    // conflicts with the lock the save takes on its own descriptor.
    const int writer = ::open(ini.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::flock(writer, LOCK_EX), 0);
    // The expected EAGAIN shows that the save's lock attempt does not wait for the writer; the
    // cause names "lock" and the ini path.
    EXPECT_EQ(CauseOf([&] { SaveAutoCloseTo(ini, true); }), "lock " + ini + ": EAGAIN");
    ::close(writer);
}

}  // namespace
