#include "cli/progress_line.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "platform/write_all.h"

namespace kazeruno {

namespace {

constexpr double kRedrawSeconds = 0.1;
constexpr char kClearLine[] = "\r\033[K";

// A progress line is not worth a retry after a signal, nor worth holding up a stop.
bool GiveUpAtOnce() {
    return true;
}

double SecondsSince(const timespec& start) {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return static_cast<double>(now.tv_sec - start.tv_sec) +
           static_cast<double>(now.tv_nsec - start.tv_nsec) * 1e-9;
}

// "1:05" or "2:03:04".
void FormatDuration(double seconds, char (&out)[32]) {
    const long long total = static_cast<long long>(seconds + 0.5);
    if (total >= 3600) {
        std::snprintf(out, sizeof out, "%lld:%02lld:%02lld", total / 3600, total / 60 % 60,
                      total % 60);
    } else {
        std::snprintf(out, sizeof out, "%lld:%02lld", total / 60, total % 60);
    }
}

}  // namespace

TProgressLine::TProgressLine(int fd, std::int64_t total, bool enabled)
    : m_fd(fd), m_total(total), m_enabled(enabled) {
    clock_gettime(CLOCK_MONOTONIC_COARSE, &m_start);
    winsize size{};
    if (enabled && ioctl(fd, TIOCGWINSZ, &size) == 0)
        m_columns = size.ws_col;
}

void TProgressLine::Tick(std::int64_t done) {
    const double elapsed = SecondsSince(m_start);
    // The first tenth of a second draws nothing, so that short batches stay silent.
    if (elapsed - m_lastDraw < kRedrawSeconds)
        return;
    m_lastDraw = elapsed;
    Draw(done, elapsed);
}

void TProgressLine::Draw(std::int64_t done, double elapsed) {
    const double rate = static_cast<double>(done) / elapsed;
    char left[32];
    FormatDuration(static_cast<double>(m_total - done) / rate, left);
    char line[160];
    const int size =
        std::snprintf(line, sizeof line, "%s%lld of %lld folders  %lld%%  %.0f folders/s  %s left",
                      kClearLine, static_cast<long long>(done), static_cast<long long>(m_total),
                      static_cast<long long>(done * 100 / m_total), rate, left);
    std::size_t length = std::min(static_cast<std::size_t>(std::max(size, 0)), sizeof line - 1);
    // The last column stays free, so that the cursor never wraps to a new row.
    if (m_columns > 1)
        length = std::min(length, sizeof kClearLine - 1 + static_cast<std::size_t>(m_columns) - 1);
    WriteAll(m_fd, {line, length}, GiveUpAtOnce);
    m_shown = true;
}

void TProgressLine::Erase() {
    if (!m_shown)
        return;
    WriteAll(m_fd, {kClearLine, sizeof kClearLine - 1}, GiveUpAtOnce);
    m_shown = false;
}

}  // namespace kazeruno
