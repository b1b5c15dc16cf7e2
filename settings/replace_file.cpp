#include "settings/replace_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "platform/exceptions.h"
#include "platform/folder_path.h"
#include "platform/system_error.h"
#include "platform/unique_dir.h"
#include "platform/unique_fd.h"
#include "platform/write_all.h"

namespace kazeruno {

namespace {

// More links than this in a row is a loop (the kernel's own limit).
constexpr int kMaxLinks = 40;

constexpr char kReplace[] = "replace";
constexpr char kWrite[] = "write";

// The content could not all reach the disk: the user reads EWriteError.
class EContentNotWritten : public ESystemError {
  public:
    EContentNotWritten(const std::string& path, int code) : ESystemError(kWrite, path, code) {}
};

// Follows symbolic links at path until it names something else or nothing, so
// that the rename replaces the link's target and the link itself stays.
std::string FollowLinks(const std::string& path) {
    std::string at = path;
    for (int i = 0; i < kMaxLinks; ++i) {
        struct stat info {};
        if (::lstat(at.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return at;
        std::string target(static_cast<std::size_t>(info.st_size) + 1, '\0');
        const ssize_t length = ::readlink(at.c_str(), target.data(), target.size());
        if (length < 0)
            throw ESystemError(kReplace, at, errno);
        // The link changed between lstat and readlink: treat as a loop would be.
        if (static_cast<std::size_t>(length) >= target.size())
            throw ESystemError(kReplace, at, ELOOP);
        target.resize(static_cast<std::size_t>(length));
        at = target.starts_with('/') ? target : FolderOf(at) + target;
    }
    throw ESystemError(kReplace, path, ELOOP);
}

// Raises unless the file the link chain ends in may be replaced. A mode
// without any write bit means read-only even for root, who could otherwise
// rename over it.
void ExpectReplaceable(const std::string& target, const struct stat& info) {
    if (S_ISDIR(info.st_mode))
        throw ESystemError(kReplace, target, EISDIR);
    if (!S_ISREG(info.st_mode))
        throw ESystemError(kReplace, target, EINVAL);
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        throw ESystemError(kReplace, target, EACCES);
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        throw ESystemError(kReplace, target, errno);
}

constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";

// The stem of the new files' hidden names, followed by 8 letters. Short: a
// link may point at a file whose own name leaves no room for a longer one.
constexpr std::string_view kStem = ".kazeruno-";
constexpr std::size_t kSuffixLength = 8;

// Tries at naming an unnamed new file before giving up on a clash.
constexpr int kNameAttempts = 4;

// Unguessable letters for a file named before it exists; O_EXCL still guards a clash.
std::string RandomSuffix(int attempt) {
    unsigned char bytes[kSuffixLength] = {};
    if (::getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != sizeof bytes) {
        bytes[0] = static_cast<unsigned char>(::getpid());
        bytes[1] = static_cast<unsigned char>(attempt);
    }
    std::string suffix;
    for (unsigned char b : bytes)
        suffix += kLetters[b % (sizeof kLetters - 1)];
    return suffix;
}

// Letters that only this file can carry: drawn from its device and inode, so
// that a name found later proves the file under it was made here and not
// by the user, who may keep a ".kazeruno-…" file of their own beside it.
std::string IdentitySuffix(const struct stat& file, int attempt) {
    // splitmix64's finaliser over the identity, keyed so that the letters are ours.
    std::uint64_t mixed = 0x6b617a6572756e6fULL ^ static_cast<std::uint64_t>(file.st_dev);
    for (const std::uint64_t part :
         {static_cast<std::uint64_t>(file.st_ino), static_cast<std::uint64_t>(attempt)}) {
        mixed = (mixed ^ part) + 0x9e3779b97f4a7c15ULL;
        mixed = (mixed ^ (mixed >> 30)) * 0xbf58476d1ce4e5b9ULL;
        mixed = (mixed ^ (mixed >> 27)) * 0x94d049bb133111ebULL;
        mixed ^= mixed >> 31;
    }
    std::string suffix;
    for (std::size_t i = 0; i < kSuffixLength; ++i, mixed /= sizeof kLetters - 1)
        suffix += kLetters[mixed % (sizeof kLetters - 1)];
    return suffix;
}

// The hidden name beside target with suffix.
std::string HiddenName(const std::string& target, const std::string& suffix) {
    return FolderOf(target) + std::string(kStem) + suffix;
}

// Whether name is one that only a new file of ours gets for the file described
// by file: one of the identity names of its own inode.
bool CarriesItsOwnName(std::string_view name, const struct stat& file) {
    if (!name.starts_with(kStem) || name.size() != kStem.size() + kSuffixLength)
        return false;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        if (name.substr(kStem.size()) == IdentitySuffix(file, attempt))
            return true;
    }
    return false;
}

// The folder holding target, as open() takes it: "." for a name without one.
std::string FolderToOpen(const std::string& target) {
    const std::string folder = FolderOf(target);
    return folder.empty() ? "." : folder;
}

// Removes the new files that writers ended abruptly (killed, a power cut) left
// in the folder between naming and renaming. Only a file whose name proves it
// ours goes (see IdentitySuffix): anything else is the user's. A writer holds
// an exclusive lock on its new file until it is renamed, so a file that can
// be locked has no writer any more; its name is checked to still be that
// file before it goes.
void RemoveLeftovers(const std::string& target) {
    const TUniqueDir dir(::opendir(FolderToOpen(target).c_str()));
    if (!dir)
        return;
    const int at = ::dirfd(dir.get());
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        if (!name.starts_with(kStem) || name.size() != kStem.size() + kSuffixLength)
            continue;
        TUniqueFd fd(::openat(at, entry->d_name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
        struct stat held {};
        struct stat named {};
        if (!fd || ::fstat(fd.Get(), &held) != 0 || !S_ISREG(held.st_mode) ||
            !CarriesItsOwnName(name, held) || ::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0 ||
            ::fstatat(at, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (held.st_dev == named.st_dev && held.st_ino == named.st_ino)
            ::unlinkat(at, entry->d_name, 0);
    }
}

// Removes the file at path if it is still the one open as fd: a name that
// someone else has taken over in the meantime is theirs.
void RemoveIfStill(const std::string& path, int fd) {
    struct stat held {};
    struct stat named {};
    if (::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 &&
        held.st_dev == named.st_dev && held.st_ino == named.st_ino)
        ::unlink(path.c_str());
}

// Writes all of content to fd; raises EContentNotWritten naming path.
void WriteWhole(int fd, std::string_view content, const std::string& path) {
    if (const int error = WriteAll(fd, content))
        throw EContentNotWritten(path, error);
}

// The new content's file beside the target. Where the file system allows it,
// it has no name until it is complete (O_TMPFILE), so that a program killed
// while writing leaves nothing behind; elsewhere it is a hidden named file.
// Removed again unless Commit puts it in the target's place.
class TNewFile {
  public:
    // Creates the file; mode applies before umask, as for any new file. On
    // failure Error() gives errno.
    TNewFile(const std::string& target, mode_t mode) {
        Create(target, mode);
        // Marks the file as being written until it is renamed (see
        // RemoveLeftovers); file systems without flock go unmarked.
        if (m_fd)
            ::flock(m_fd.Get(), LOCK_EX | LOCK_NB);
    }
    TNewFile(const TNewFile&) = delete;
    TNewFile& operator=(const TNewFile&) = delete;
    ~TNewFile() {
        if (!m_path.empty() && m_fd)
            RemoveIfStill(m_path, m_fd.Get());
    }

    explicit operator bool() const { return static_cast<bool>(m_fd); }
    int Error() const { return m_error; }
    int Fd() const { return m_fd.Get(); }

    // Writes content and makes it reach the disk; raises EContentNotWritten naming target.
    void Write(std::string_view content, const std::string& target) {
        WriteWhole(m_fd.Get(), content, target);
        if (::fsync(m_fd.Get()) != 0)
            throw EContentNotWritten(target, errno);
    }

    // Puts the file in target's place: an unnamed file first gets a hidden
    // name (nothing can rename a file that has none), then the rename. Raises
    // ESystemError, the file then removed.
    void Commit(const std::string& target) {
        if (m_path.empty())
            Name(target);
        if (::rename(m_path.c_str(), target.c_str()) != 0)
            throw ESystemError(kReplace, target, errno);
        m_path.clear();
        if (m_fd.Reset() != 0)
            throw EContentNotWritten(target, errno);
    }

  private:
    void Create(const std::string& target, mode_t mode) {
        m_fd =
            TUniqueFd(::open(FolderToOpen(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
        if (m_fd)
            return;
        // File systems without unnamed files answer one of these.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            m_error = errno;
            return;
        }
        for (int attempt = 0; attempt < 100 && !m_fd; ++attempt) {
            m_path = HiddenName(target, RandomSuffix(attempt));
            m_fd = TUniqueFd(::open(m_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
            if (!m_fd && errno != EEXIST)
                break;
        }
        if (!m_fd) {
            m_error = errno;
            m_path.clear();
            return;
        }
        // Named before it existed, its name cannot prove it ours: it moves at
        // once to one that does, where the file system has hard links, so that
        // a program killed while writing it leaves nothing for good.
        const std::string first = m_path;
        if (LinkUnderIdentity(target, first, 0))
            RemoveIfStill(first, m_fd.Get());
    }

    // Links the file, reached at from, under a name beside target that proves
    // it ours should the program end before the rename (see IdentitySuffix),
    // and keeps that name; false, errno saying why, when it cannot.
    bool LinkUnderIdentity(const std::string& target, const std::string& from, int flags) {
        struct stat identity {};
        if (::fstat(m_fd.Get(), &identity) != 0)
            return false;
        for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
            const std::string name = HiddenName(target, IdentitySuffix(identity, attempt));
            if (::linkat(AT_FDCWD, from.c_str(), AT_FDCWD, name.c_str(), flags) == 0) {
                m_path = name;
                return true;
            }
            if (errno != EEXIST)
                return false;
        }
        return false;
    }

    // Links the unnamed file into the folder through /proc, which needs no
    // privilege (unlike AT_EMPTY_PATH).
    void Name(const std::string& target) {
        const std::string self = "/proc/self/fd/" + std::to_string(m_fd.Get());
        if (!LinkUnderIdentity(target, self, AT_SYMLINK_FOLLOW))
            throw ESystemError(kReplace, target, errno);
    }

    std::string m_path;  // the name to remove, while there is one
    TUniqueFd m_fd;
    int m_error = 0;
};

// Makes the rename itself durable. Some file systems refuse fsync on a folder;
// the new file is in place by then either way, so this is best effort.
void SyncFolder(const std::string& target) {
    TUniqueFd fd(::open(FolderToOpen(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd)
        ::fsync(fd.Get());
}

// For a folder that refuses new files to its user while the file itself is
// writable (made writable for all by an administrator, say): the file is
// emptied and written in one piece, under an exclusive lock that readers of
// this program respect.
void WriteInPlace(const std::string& target, std::string_view content) {
    TUniqueFd fd(::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!fd)
        throw ESystemError(kReplace, target, errno);
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0)
        throw ESystemError(kReplace, target, errno);
    if (!S_ISREG(info.st_mode))
        throw ESystemError(kReplace, target, EINVAL);
    while (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK)
            throw ESystemError(kReplace, target, errno);
        // File systems without flock are written unlocked.
        if (errno != EINTR)
            break;
    }
    if (::ftruncate(fd.Get(), 0) != 0)
        throw ESystemError(kReplace, target, errno);
    WriteWhole(fd.Get(), content, target);
    if (::fsync(fd.Get()) != 0 || fd.Reset() != 0)
        throw EContentNotWritten(target, errno);
}

void Replace(const std::string& path, std::string_view content) {
    const std::string target = FollowLinks(path);
    struct stat old {};
    const bool exists = ::lstat(target.c_str(), &old) == 0;
    if (!exists && errno != ENOENT)
        throw ESystemError(kReplace, target, errno);
    if (exists)
        ExpectReplaceable(target, old);

    RemoveLeftovers(target);
    TNewFile file(target, exists ? S_IRUSR | S_IWUSR : 0666);
    if (!file) {
        if (exists && (file.Error() == EACCES || file.Error() == EPERM))
            return WriteInPlace(target, content);
        throw ESystemError(kReplace, target, file.Error());
    }
    if (exists) {
        // Owner first: changing it may clear set-id bits that fchmod then restores.
        if (::fchown(file.Fd(), old.st_uid, old.st_gid) != 0) {
            // Only root may give a file away; others keep their own new file.
        }
        if (::fchmod(file.Fd(), old.st_mode & 07777) != 0)
            throw ESystemError(kReplace, target, errno);
    }
    file.Write(content, target);
    file.Commit(target);
    SyncFolder(target);
}

}  // namespace

void ReplaceFile(const std::string& path, std::string_view content) {
    try {
        Replace(path, content);
    } catch (const EContentNotWritten&) {
        std::throw_with_nested(EWriteError());
    } catch (const ESystemError&) {
        std::throw_with_nested(EFCreateError(path));
    }
}

}  // namespace kazeruno
