#include "cli/progress_line.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/unique_fd.h"

using namespace kazeruno;

namespace {

constexpr char kClear[] = "\r\033[K";

// A pipe that the line draws into and the test reads back without waiting.
class TDrawnText {
  public:
    TDrawnText() {
        int fds[2] = {-1, -1};
        EXPECT_EQ(pipe2(fds, O_NONBLOCK | O_CLOEXEC), 0);
        m_read = TUniqueFd(fds[0]);
        m_write = TUniqueFd(fds[1]);
    }
    int Fd() const { return m_write.Get(); }
    // What was drawn since the last call.
    std::string Take() {
        std::string text;
        char block[512];
        ssize_t got = 0;
        while ((got = read(m_read.Get(), block, sizeof block)) > 0)
            text.append(block, static_cast<std::size_t>(got));
        return text;
    }

  private:
    TUniqueFd m_read;
    TUniqueFd m_write;
};

// A clock the test sets, counting how often the line reads it.
struct TSetClock {
    double Now = 0;
    int Reads = 0;
    TSecondsClock Clock() {
        return [this] {
            ++Reads;
            return Now;
        };
    }
};

struct TStep {
    std::int64_t Done;
    double At;  // seconds after the line was made
    std::string Drawn;
};

// One batch of 1,000 folders, told its progress at the given moments.
const std::vector<TStep> kSteps = {
    {64, 0.05, ""},  // the first tenth of a second stays silent
    {128, 0.09, ""},
    {192, 0.12, std::string(kClear) + "192 of 1000 folders  19%  1600 folders/s  0:01 left"},
    {256, 0.2, ""},  // a tenth since the last line has not yet passed
    {320, 0.21, ""},
    {384, 0.24, std::string(kClear) + "384 of 1000 folders  38%  1600 folders/s  0:00 left"},
    {640, 100, std::string(kClear) + "640 of 1000 folders  64%  6 folders/s  0:56 left"},
    {704, 36000, std::string(kClear) + "704 of 1000 folders  70%  0 folders/s  4:12:16 left"},
};

TEST(ProgressLine, DrawsFirstAfterATenthOfASecondThenAtMostTenTimesASecond) {
    TDrawnText drawn;
    TSetClock clock{1000};
    TProgressLine line(drawn.Fd(), 1000, true, clock.Clock());
    for (const TStep& step : kSteps) {
        clock.Now = 1000 + step.At;
        line.Advance(step.Done);
        EXPECT_EQ(drawn.Take(), step.Drawn) << step.Done << " folders at " << step.At << " s";
    }
    line.Erase();
    EXPECT_EQ(drawn.Take(), kClear);
    line.Erase();
    EXPECT_EQ(drawn.Take(), "") << "erased twice";
}

TEST(ProgressLine, ReadsTheClockOnlyEveryFewDozenFolders) {
    TDrawnText drawn;
    TSetClock clock;
    TProgressLine line(drawn.Fd(), 1000, true, clock.Clock());
    const int atStart = clock.Reads;
    clock.Now = 10;
    for (std::int64_t done = 1; done < 64; ++done)
        line.Advance(done);
    EXPECT_EQ(clock.Reads, atStart);
    EXPECT_EQ(drawn.Take(), "");
    line.Advance(64);
    EXPECT_EQ(clock.Reads, atStart + 1);
    EXPECT_NE(drawn.Take(), "");
}

TEST(ProgressLine, DisabledOrNeverDrawnLeavesNothingToErase) {
    TDrawnText drawn;
    TSetClock clock;
    {
        TProgressLine disabled(drawn.Fd(), 1000, false, clock.Clock());
        clock.Now = 10;
        disabled.Advance(64);
        disabled.Erase();
    }
    EXPECT_EQ(drawn.Take(), "");
    clock.Now = 0;
    TProgressLine early(drawn.Fd(), 1000, true, clock.Clock());
    clock.Now = 0.05;
    early.Advance(64);
    early.Erase();
    EXPECT_EQ(drawn.Take(), "");
}

}  // namespace
