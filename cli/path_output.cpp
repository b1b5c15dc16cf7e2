#include "cli/path_output.h"

#include <unistd.h>

#include <cerrno>

#include "cli/interruption.h"

namespace kazeruno {

namespace {

constexpr std::size_t kBlock = 64 * 1024;

}  // namespace

TPathOutput::TPathOutput(int fd) : m_fd(fd), m_terminal(isatty(fd) == 1) {
    m_buffer.reserve(kBlock + 4096);
}

bool TPathOutput::Write(std::string_view path, char end) {
    if (m_error != 0)
        return false;
    m_buffer.append(path);
    m_buffer.push_back(end);
    if (m_terminal || m_buffer.size() >= kBlock)
        return Flush();
    return true;
}

bool TPathOutput::Flush() {
    std::size_t done = 0;
    while (m_error == 0 && done < m_buffer.size()) {
        const ssize_t written = write(m_fd, m_buffer.data() + done, m_buffer.size() - done);
        if (written >= 0) {
            done += static_cast<std::size_t>(written);
        } else if (errno != EINTR) {
            m_error = errno;
        } else if (InterruptingSignal() != 0) {
            // A reader that takes nothing must not hold up a stop.
            m_error = EINTR;
        }
    }
    m_buffer.clear();
    return m_error == 0;
}

}  // namespace kazeruno
