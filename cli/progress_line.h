#pragma once

#include <cstdint>
#include <functional>

namespace kazeruno {

// Seconds on a clock that never goes back, from any fixed start.
using TSecondsClock = std::function<double()>;

// The system's monotonic clock in seconds, coarse: cheap to read.
double MonotonicSeconds();

// The progress line on standard error: folders done and total, percent,
// folders a second and the time left, drawn first a tenth of a second after
// it was made and redrawn at most ten times a second, so that short batches
// stay silent. Advance is cheap enough to call for every folder: it looks at
// the clock only every few dozen folders.
class TProgressLine {
  public:
    // A line for total folders, drawn on fd and timed by clock; a disabled
    // one draws nothing.
    TProgressLine(int fd, std::int64_t total, bool enabled, TSecondsClock clock = MonotonicSeconds);

    // Notes that done folders are finished; redraws when it is time.
    void Advance(std::int64_t done) {
        if (m_enabled && (done & (kStride - 1)) == 0)
            Tick(done);
    }
    // Takes the line off the screen, if drawn, so that other text can follow.
    void Erase();

  private:
    static constexpr std::int64_t kStride = 64;

    void Tick(std::int64_t done);
    void Draw(std::int64_t done, double elapsed);

    const int m_fd;
    const std::int64_t m_total;
    const bool m_enabled;
    const TSecondsClock m_clock;
    const double m_start;
    int m_columns = 0;  // the terminal's width when known; a longer line would wrap
    bool m_shown = false;
    double m_lastDraw = 0;
};

}  // namespace kazeruno
