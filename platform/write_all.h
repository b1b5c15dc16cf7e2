#pragma once

#include <string_view>

namespace kazeruno {

// Writes all of bytes to fd, going on after a short write and after a signal
// interrupted the call; 0 once everything is written, else the errno of the
// write that failed (EIO for a write that took nothing). After each
// interruption, and after each short write, giveUp (when given) is asked, and
// true ends it with EINTR, so that a reader that takes nothing cannot hold up
// a stop. Never raises.
int WriteAll(int fd, std::string_view bytes, bool (*giveUp)() = nullptr) noexcept;

}  // namespace kazeruno
