#include "settings/read_whole_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/exceptions.h"
#include "platform/folder_path.h"
#include "platform/system_error.h"
#include "platform/unique_fd.h"

namespace kazeruno {

namespace {

// A shared lock keeps cooperating writers (those that take an exclusive flock)
// out while we read. Linux has no mandatory locks, so that is all "others may
// read but not write" can mean here; a writer that holds an exclusive lock makes
// the read fail as an open by a writing program would. File systems without
// flock support are read unlocked.
bool WriterHoldsLock(int fd) {
    while (::flock(fd, LOCK_SH | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK)
            return true;
        if (errno != EINTR)
            return false;
    }
    return false;
}

constexpr char kOpen[] = "open";

std::string ReadOrRaise(const std::string& path) {
    // O_NONBLOCK so that a FIFO in the file's place cannot hang the program.
    TUniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!fd) {
        const int code = errno;
        if (code == ENOENT || code == ENOTDIR)
            return {};
        // A folder in the file's place reads as no file, also one we may not open.
        if (IsFolder(path))
            return {};
        throw ESystemError(kOpen, path, code);
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0)
        throw ESystemError(kOpen, path, errno);
    if (S_ISDIR(info.st_mode))
        return {};
    // A device, FIFO or socket is no settings file.
    if (!S_ISREG(info.st_mode))
        throw ESystemError(kOpen, path, EINVAL);
    if (WriterHoldsLock(fd.Get()))
        throw ESystemError("lock", path, EWOULDBLOCK);

    // Read straight into a string of the file's size, so that a large file
    // costs its own size once; a file that grows meanwhile is read to its end.
    std::string content;
    std::size_t filled = 0;
    content.resize(static_cast<std::size_t>(info.st_size) + 1);
    for (;;) {
        if (filled == content.size())
            content.resize(content.size() * 2);
        const ssize_t got = ::read(fd.Get(), content.data() + filled, content.size() - filled);
        if (got == 0) {
            content.resize(filled);
            return content;
        }
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw ESystemError("read", path, errno);
        }
        filled += static_cast<std::size_t>(got);
    }
}

}  // namespace

std::string ReadWholeFile(const std::string& path) {
    try {
        return ReadOrRaise(path);
    } catch (const ESystemError&) {
        std::throw_with_nested(EFOpenError(path));
    }
}

}  // namespace kazeruno
