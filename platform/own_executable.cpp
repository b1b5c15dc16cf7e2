/*
 * Reads the running program's path from the /proc/self/exe link and raises ESystemError when it
 * cannot.
 */
#include "platform/own_executable.h"

#include <unistd.h>

#include <cerrno>
#include <climits>

#include "platform/system_error.h"

namespace kazeruno {

std::string OwnExecutablePath() {
    constexpr char kLink[] = "/proc/self/exe";
    std::string path(PATH_MAX, '\0');
    const ssize_t length = ::readlink(kLink, path.data(), path.size());
    // A result that fills the whole buffer may have been cut short, so it counts as too long.
    if (length <= 0 || static_cast<std::size_t>(length) >= path.size())
        throw ESystemError("read link", kLink, length < 0 ? errno : ENAMETOOLONG);
    path.resize(static_cast<std::size_t>(length));
    return path;
}

}  // namespace kazeruno
