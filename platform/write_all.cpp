#include "platform/write_all.h"

#include <unistd.h>

#include <cerrno>

namespace kazeruno {

int WriteAll(int fd, std::string_view bytes, bool (*giveUp)()) noexcept {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
            // A signal during a write that took some bytes cuts it short rather
            // than failing it: the only sign of it a stalled reader gives.
            if (!bytes.empty() && giveUp != nullptr && giveUp())
                return EINTR;
        } else if (written == 0) {
            return EIO;  // would only spin
        } else if (errno != EINTR) {
            return errno;
        } else if (giveUp != nullptr && giveUp()) {
            return EINTR;
        }
    }
    return 0;
}

}  // namespace kazeruno
