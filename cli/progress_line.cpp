#include "cli/progress_line.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <cwchar>
#include <string>
#include <utility>

#include "platform/translation.h"
#include "platform/write_all.h"

namespace kazeruno {

namespace {

constexpr double kRedrawSeconds = 0.1;
constexpr char kClearLine[] = "\r\033[K";

// A progress line is not worth a retry after a signal, nor worth holding up a stop.
bool GiveUpAtOnce() {
    return true;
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

// The bytes of text that fit in columns columns of a terminal, counted in the
// user's locale: a Japanese character takes two columns and a byte sequence
// that is not a character, conservatively, one each.
std::size_t FittingBytes(const char* text, std::size_t size, std::size_t columns) {
    std::mbstate_t state{};
    std::size_t used = 0;
    std::size_t offset = 0;
    while (offset < size) {
        wchar_t character = 0;
        std::size_t length = std::mbrtowc(&character, text + offset, size - offset, &state);
        int width = 1;
        if (length == static_cast<std::size_t>(-1) || length == static_cast<std::size_t>(-2)) {
            length = 1;
            state = std::mbstate_t{};
        } else {
            length = std::max<std::size_t>(length, 1);
            width = std::max(wcwidth(character), 0);
        }
        if (used + static_cast<std::size_t>(width) > columns)
            break;
        used += static_cast<std::size_t>(width);
        offset += length;
    }
    return offset;
}

}  // namespace

double MonotonicSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

TProgressLine::TProgressLine(int fd, std::int64_t total, bool enabled, TSecondsClock clock)
    : m_fd(fd), m_total(total), m_enabled(enabled), m_clock(std::move(clock)), m_start(m_clock()) {
    winsize size{};
    if (enabled && ioctl(fd, TIOCGWINSZ, &size) == 0)
        m_columns = size.ws_col;
}

void TProgressLine::Tick(std::int64_t done) {
    const double elapsed = m_clock() - m_start;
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
    // English keeps "folders" for a total of one too, as the other messages do.
    std::string line = kClearLine;
    // TRANSLATORS: folders done, folders in all, percent done, folders a second,
    // time left; as short as the English, for narrow terminals.
    line += Formatted(ngettext("%lld of %lld folders  %lld%%  %.0f folders/s  %s left",
                               "%lld of %lld folders  %lld%%  %.0f folders/s  %s left",
                               static_cast<unsigned long>(m_total)),
                      static_cast<long long>(done), static_cast<long long>(m_total),
                      static_cast<long long>(done * 100 / m_total), rate, left);
    std::size_t length = line.size();
    // The last column stays free, so that the cursor never wraps to a new row;
    // the width is in display columns, whatever the language.
    if (m_columns > 1) {
        constexpr std::size_t kClearSize = sizeof kClearLine - 1;
        length = kClearSize + FittingBytes(line.data() + kClearSize, line.size() - kClearSize,
                                           static_cast<std::size_t>(m_columns) - 1);
    }
    WriteAll(m_fd, {line.data(), length}, GiveUpAtOnce);
    m_shown = true;
}

void TProgressLine::Erase() {
    if (!m_shown)
        return;
    WriteAll(m_fd, {kClearLine, sizeof kClearLine - 1}, GiveUpAtOnce);
    m_shown = false;
}

}  // namespace kazeruno
