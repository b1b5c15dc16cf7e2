/*
 * Gathers printed paths in one buffer and hands them to the file descriptor in 64 KiB blocks, or
 * after every path when it is a terminal. The first failed write is kept in m_error, and from then
 * on Write and Flush return false without writing.
 */
#include "cli/path_output.h"

#include <unistd.h>

#include "cli/interruption.h"
#include "platform/write_all.h"

namespace kazeruno {

namespace {

constexpr std::size_t kBlock = 64 * 1024;

}  // namespace

TPathOutput::TPathOutput(int fd) : m_fd(fd), m_terminal(isatty(fd) == 1) {
    // The spare 4096 bytes let the path that crosses kBlock be appended, usually without a new
    // allocation.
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
    if (m_error == 0) {
        // A reader that takes nothing must not hold up a stop.
        m_error = WriteAll(m_fd, m_buffer, [] { return InterruptingSignal() != 0; });
    }
    m_buffer.clear();
    return m_error == 0;
}

}  // namespace kazeruno
