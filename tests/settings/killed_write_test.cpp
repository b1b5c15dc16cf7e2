#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "settings/auto_close.h"
#include "tests/support/folder_contents.h"
#include "tests/support/scratch_folder.h"

using namespace kazeruno;

// A program killed while it rewrites its settings file, at random moments of
// its start and close, many times over: the file is always whole, the old
// text or the new one. A new file killed in the moment between getting its
// name and taking the file's place may stay beside it, whole, until the next
// start removes it: never more than that one, and none for good.
namespace {

using TNames = std::vector<std::string>;

const std::string kOffWritten = "[option]\r\nautoclose=0\r\n\r\n";
const std::string kOnWritten = "[option]\r\nautoclose=1\r\n\r\n";

constexpr int kKills = 200;

// One start and close of the program, which turns the option over.
[[noreturn]] void StartAndClose(const std::string& ini) {
    bool on = false;
    LoadAutoCloseFrom(ini, [&on](bool shown) { on = shown; });
    SaveAutoCloseTo(ini, !on);
    ::_exit(0);
}

// How long one start and close takes here, in microseconds: the median of a
// few, as one run on a busy machine may take many times the others.
long TimeOfOneRun(const std::string& ini) {
    std::vector<long> times;
    for (int i = 0; i < 5; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = ::fork();
        if (child == 0)
            StartAndClose(ini);
        int status = 0;
        ::waitpid(child, &status, 0);
        const auto took = std::chrono::steady_clock::now() - start;
        times.push_back(
            static_cast<long>(std::chrono::duration_cast<std::chrono::microseconds>(took).count()));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

TEST(KilledWhileWriting, FileStaysWholeAndNothingIsLeftBeside) {
    TScratchFolder folder;
    const std::string ini = folder / "Pelutana.ini";
    PutFileBytes(ini, kOffWritten);
    // Kills fall anywhere from before the start to after the close.
    const long span = 2 * TimeOfOneRun(ini) + 1;
    std::mt19937 random(20261212);
    std::uniform_int_distribution<long> moment(0, span);

    int killedEarly = 0;
    int leftBehind = 0;
    int kills = 0;
    // On a busy machine a kill often comes after the run: go on until enough
    // have landed in it, within a bound.
    for (int i = 0; i < 5 * kKills && (i < kKills || killedEarly <= kKills / 4); ++i, ++kills) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            StartAndClose(ini);
        ::usleep(static_cast<useconds_t>(moment(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (WIFSIGNALED(status))
            ++killedEarly;

        for (const std::string& name : NamesIn(folder.Path())) {
            const std::string bytes = FileBytes(folder / name);
            ASSERT_TRUE(bytes == kOffWritten || bytes == kOnWritten)
                << "kill " << i << ", " << name << ": " << bytes;
        }
        const TNames names = NamesIn(folder.Path());
        ASSERT_LE(names.size(), 2u) << "kill " << i;
        ASSERT_EQ(names.back(), "Pelutana.ini") << "kill " << i;
        if (names.size() == 2) {
            ASSERT_TRUE(names.front().starts_with(".kazeruno-")) << names.front();
            ++leftBehind;
        }
    }
    // Most kills must land while the program runs, or the test shows nothing.
    EXPECT_GT(killedEarly, kKills / 4);
    std::printf("%d kills, %d while running, %d left a named new file for a while\n", kills,
                killedEarly, leftBehind);

    // The next start and close that runs to its end leaves the file alone.
    const pid_t last = ::fork();
    ASSERT_GE(last, 0);
    if (last == 0)
        StartAndClose(ini);
    int status = 0;
    ASSERT_EQ(::waitpid(last, &status, 0), last);
    EXPECT_EQ(NamesIn(folder.Path()), TNames{"Pelutana.ini"});
}

}  // namespace
