#include "settings/replace_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "platform/exceptions.h"
#include "platform/unique_fd.h"

namespace kazeruno {

namespace {

// More links than this in a row is a loop (the kernel's own limit).
constexpr int kMaxLinks = 40;

// The folder part of path, up to and including its last "/", or "".
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Follows symbolic links at path until it names something else or nothing, so
// that the rename replaces the link's target and the link itself stays.
std::optional<std::string> FollowLinks(std::string path) {
    for (int i = 0; i < kMaxLinks; ++i) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return path;
        std::string target(static_cast<std::size_t>(info.st_size) + 1, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0 || static_cast<std::size_t>(length) >= target.size())
            return std::nullopt;
        target.resize(static_cast<std::size_t>(length));
        path = target.starts_with('/') ? target : FolderOf(path) + target;
    }
    return std::nullopt;
}

// Whether the file the link chain ends in may be replaced. A mode without any
// write bit means read-only even for root, who could otherwise rename over it.
bool MayReplace(const std::string& target, const struct stat& info) {
    if (!S_ISREG(info.st_mode))
        return false;
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return false;
    return ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) == 0;
}

// Letters that make the temporary name unguessable; O_EXCL still guards a clash.
std::string RandomSuffix(int attempt) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char bytes[8] = {};
    if (::getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != sizeof bytes) {
        bytes[0] = static_cast<unsigned char>(::getpid());
        bytes[1] = static_cast<unsigned char>(attempt);
    }
    std::string suffix;
    for (unsigned char b : bytes)
        suffix += kLetters[b % (sizeof kLetters - 1)];
    return suffix;
}

// A new file beside the target that is removed again unless Commit renames it
// over the target.
class TTemporaryFile {
  public:
    // Creates the file exclusively; mode applies before umask, as for any new file.
    TTemporaryFile(const std::string& target, mode_t mode) {
        // A short fixed stem: a link may point at a file whose own name leaves
        // no room for a longer one.
        for (int attempt = 0; attempt < 100 && !m_fd; ++attempt) {
            m_path = FolderOf(target) + ".kazeruno-" + RandomSuffix(attempt);
            m_fd = TUniqueFd(::open(m_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
            if (!m_fd && errno != EEXIST)
                break;
        }
        if (!m_fd)
            m_path.clear();
    }
    TTemporaryFile(const TTemporaryFile&) = delete;
    TTemporaryFile& operator=(const TTemporaryFile&) = delete;
    ~TTemporaryFile() {
        if (!m_path.empty())
            ::unlink(m_path.c_str());
    }

    bool Created() const { return !m_path.empty(); }
    int Fd() const { return m_fd.Get(); }

    // Writes all of content; false when fewer bytes reached the file.
    bool WriteAll(std::string_view content) {
        while (!content.empty()) {
            const ssize_t put = ::write(m_fd.Get(), content.data(), content.size());
            if (put < 0 && errno == EINTR)
                continue;
            if (put <= 0)
                return false;
            content.remove_prefix(static_cast<std::size_t>(put));
        }
        return true;
    }

    // Flushes the content to the disk and closes; false when that failed.
    bool Sync() { return ::fsync(m_fd.Get()) == 0 && m_fd.Reset() == 0; }

    // Puts the file in target's place; false (the file still to be removed) on failure.
    bool Commit(const std::string& target) {
        if (::rename(m_path.c_str(), target.c_str()) != 0)
            return false;
        m_path.clear();
        return true;
    }

  private:
    std::string m_path;
    TUniqueFd m_fd;
};

// Makes the rename itself durable. Some file systems refuse fsync on a folder;
// the new file is in place by then either way, so this is best effort.
void SyncFolder(const std::string& target) {
    const std::string folder = FolderOf(target);
    TUniqueFd fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd)
        ::fsync(fd.Get());
}

}  // namespace

void ReplaceFile(const std::string& path, std::string_view content) {
    const std::optional<std::string> target = FollowLinks(path);
    if (!target)
        throw EFCreateError(path);
    struct stat old {};
    const bool exists = ::lstat(target->c_str(), &old) == 0;
    if (!exists && errno != ENOENT)
        throw EFCreateError(path);
    if (exists && !MayReplace(*target, old))
        throw EFCreateError(path);

    TTemporaryFile temp(*target, exists ? S_IRUSR | S_IWUSR : 0666);
    if (!temp.Created())
        throw EFCreateError(path);
    if (exists) {
        // Owner first: changing it may clear set-id bits that fchmod then restores.
        if (::fchown(temp.Fd(), old.st_uid, old.st_gid) != 0) {
            // Only root may give a file away; others keep their own new file.
        }
        if (::fchmod(temp.Fd(), old.st_mode & 07777) != 0)
            throw EFCreateError(path);
    }
    if (!temp.WriteAll(content) || !temp.Sync())
        throw EWriteError();
    if (!temp.Commit(*target))
        throw EFCreateError(path);
    SyncFolder(*target);
}

}  // namespace kazeruno
