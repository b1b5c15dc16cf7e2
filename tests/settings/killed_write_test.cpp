#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "settings/auto_close.h"
#include "tests/settings/option_texts.h"
#include "tests/support/folder_contents.h"
#include "tests/support/scratch_folder.h"

using namespace kazeruno;

// A program killed while it rewrites its settings file, at every point of its
// start and close in turn: the file is always whole, the old text or the new
// one. A new file killed in the moment between getting its name and taking the
// file's place may stay beside it, whole, until the next start removes it:
// never more than that one, and none for good. The points are the program's
// own system calls, each stopped at on its way in and on its way out, so every
// kill lands inside the run whatever the machine's load.
namespace {

using TNames = std::vector<std::string>;

// One start and close of the program, which turns the option over.
[[noreturn]] void StartAndClose(const std::string& ini) {
    bool on = false;
    LoadAutoCloseFrom(ini, [&on](bool shown) { on = shown; });
    SaveAutoCloseTo(ini, !on);
    ::_exit(0);
}

constexpr int kNoKill = 0;
constexpr int kKilled = -1;
constexpr int kNotTraceable = -2;

// Runs one start and close in a child traced by this process, killing it at
// its killAt-th system-call stop (kNoKill: never). Gives kKilled when the kill
// landed, else the number of stops the whole run made; kNotTraceable when the
// system does not let the child be traced.
int RunUntilStop(const std::string& ini, int killAt) {
    const pid_t child = ::fork();
    if (child < 0)
        return kNotTraceable;
    if (child == 0) {
        if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
            ::_exit(3);
        ::raise(SIGSTOP);
        StartAndClose(ini);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFSTOPPED(status))
        return kNotTraceable;
    // The child dies with the test should the test end first.
    ::ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    int stops = 0;
    int pending = 0;
    for (;;) {
        ::ptrace(PTRACE_SYSCALL, child, nullptr, pending);
        ::waitpid(child, &status, 0);
        if (WIFEXITED(status) || WIFSIGNALED(status))
            return stops;
        pending = 0;
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            pending = WSTOPSIG(status);  // a signal of its own: passed on
            continue;
        }
        if (++stops == killAt) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return kKilled;
        }
    }
}

TEST(KilledWhileWriting, FileStaysWholeAndNothingIsLeftBeside) {
    TScratchFolder folder;
    const std::string ini = folder / "Pelutana.ini";
    PutFileBytes(ini, kOffWritten);
    const int stops = RunUntilStop(ini, kNoKill);
    if (stops == kNotTraceable)
        GTEST_SKIP() << "the system does not let a child be traced (ptrace)";
    ASSERT_GT(stops, 20) << "a start and close makes more system calls than that";
    ASSERT_EQ(FileBytes(ini), kOnWritten);

    int leftBehind = 0;
    int landed = 0;
    for (int at = 1; at <= stops; ++at) {
        // A kill lands unless this run made fewer calls than the first (the
        // allocator of a sanitizer build varies a little from run to run).
        const int result = RunUntilStop(ini, at);
        ASSERT_TRUE(result == kKilled || result < at) << "stop " << at << ": " << result;
        landed += result == kKilled ? 1 : 0;
        for (const std::string& name : NamesIn(folder.Path())) {
            const std::string bytes = FileBytes(folder / name);
            ASSERT_TRUE(bytes == kOffWritten || bytes == kOnWritten)
                << "stop " << at << ", " << name << ": " << bytes;
        }
        const TNames names = NamesIn(folder.Path());
        ASSERT_LE(names.size(), 2u) << "stop " << at;
        ASSERT_EQ(names.back(), "Pelutana.ini") << "stop " << at;
        if (names.size() == 2) {
            ASSERT_TRUE(names.front().starts_with(".kazeruno-")) << names.front();
            ++leftBehind;
        }
    }
    // Killed between naming and renaming, a run leaves its new file: the
    // points include that moment.
    EXPECT_GT(leftBehind, 0);
    std::printf("%d kills, %d in the run, %d left a named new file for a while\n", stops, landed,
                leftBehind);

    // The next start and close that runs to its end leaves the file alone.
    EXPECT_GT(RunUntilStop(ini, kNoKill), 0);
    EXPECT_EQ(NamesIn(folder.Path()), TNames{"Pelutana.ini"});
}

}  // namespace
