/*
 * Lists a folder's subfolder names, sorted by their shown text, and turns each system failure into
 * the picker's own Exception through RaiseIoError. The other functions work on byte paths as text
 * alone, except CurrentDirectory, which asks the process and falls back on /proc once its
 * directory is deleted.
 */
#include "vcl/folder_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "platform/exceptions.h"
#include "platform/unique_dir.h"

namespace kazeruno::vcl {

namespace {

struct TFreeDeleter {
    void operator()(char* text) const { free(text); }
};

// d_type answers at once for most entries; a link or an untyped entry needs fstatat, which follows
// links, so a link to a folder counts and a dangling one does not.
bool IsFolder(DIR* dir, const dirent& entry) {
    if (entry.d_type == DT_DIR)
        return true;
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN)
        return false;
    struct stat info {};
    return fstatat(dirfd(dir), entry.d_name, &info, 0) == 0 && S_ISDIR(info.st_mode);
}

QByteArrayList ReadSubfolders(const QByteArray& folder) {
    const TUniqueDir dir(opendir(folder.constData()));
    // A folder that one may enter and write but not read still has a place in
    // the picker; whether it can be entered is for the caller to find out.
    if (!dir && errno == EACCES)
        return {};
    if (!dir) {
        const int error = errno;
        throw ESystemError("open directory", folder.toStdString(), error);
    }
    // Each name with its shown text, decoded once for the sort.
    std::vector<std::pair<QString, QByteArray>> named;
    // readdir returns null both at the end and on failure, so errno is cleared before each call
    // and checked after the loop to tell them apart.
    errno = 0;
    while (const dirent* entry = readdir(dir.get())) {
        if (entry->d_name[0] != '.' && IsFolder(dir.get(), *entry)) {
            QByteArray name(entry->d_name);
            named.emplace_back(ShownText(name), std::move(name));
        }
        errno = 0;
    }
    if (errno != 0) {
        const int error = errno;
        throw ESystemError("read directory", folder.toStdString(), error);
    }
    // Names that read alike (two bytes that are not UTF-8) still keep one order.
    std::sort(named.begin(), named.end(), [](const auto& a, const auto& b) {
        // Case is ignored first, so "apple" sorts before "Banana".
        const int order = a.first.compare(b.first, Qt::CaseInsensitive);
        if (order != 0)
            return order < 0;
        // Ties go on to case-sensitive order ("Docs" before "docs"), then to the raw bytes.
        return a.first != b.first ? a.first < b.first : a.second < b.second;
    });
    QByteArrayList names;
    names.reserve(qsizetype(named.size()));
    for (auto& [shown, name] : named)
        names.append(std::move(name));
    return names;
}

}  // namespace

QString IoErrorMessage(int code) {
    return QStringLiteral("I/O エラー (%1)\n").arg(code) +
           QString::fromStdString(SystemReasonUtf8(code));
}

QByteArrayList ListSubfolders(const QByteArray& folder) {
    try {
        return ReadSubfolders(folder);
    } catch (const ESystemError& cause) {
        // RaiseIoError never returns, so nothing is returned after the catch.
        RaiseIoError(cause);
    }
}

void RaiseIoError(const ESystemError& cause) {
    RaiseWithCause(Exception(IoErrorMessage(cause.Code()).toStdString()), cause);
}

QByteArray CurrentDirectory() {
    const std::unique_ptr<char, TFreeDeleter> path(getcwd(nullptr, 0));
    if (path)
        return QByteArray(path.get());
    if (errno != ENOENT)
        return {};
    // Deleted: the kernel still knows the path, marked with a suffix.
    char link[PATH_MAX];
    const ssize_t length = readlink("/proc/self/cwd", link, sizeof link);
    const QByteArray deleted(" (deleted)");
    // A length that fills the buffer may be truncated, since readlink adds no terminator, so it is
    // refused.
    if (length <= 0 || size_t(length) >= sizeof link)
        return {};
    const QByteArray named(link, length);
    // For example "/home/a/tmp (deleted)" gives "/home/a/tmp".
    return named.startsWith('/') && named.endsWith(deleted) ? named.chopped(deleted.size())
                                                            : QByteArray();
}

QByteArray JoinPath(const QByteArray& folder, const QByteArray& child) {
    // "/" + "usr" gives "/usr"; "/usr" + "lib" gives "/usr/lib".
    return folder.endsWith('/') ? folder + child : folder + '/' + child;
}

QByteArrayList FolderChain(const QByteArray& folder) {
    QByteArrayList chain{QByteArray("/")};
    // Empty parts from doubled or trailing slashes are skipped: "/usr//lib/" gives "/", "/usr",
    // "/usr/lib".
    for (const QByteArray& part : folder.split('/'))
        if (!part.isEmpty())
            chain.append(JoinPath(chain.back(), part));
    return chain;
}

QByteArray CleanPath(const QByteArray& path) {
    const bool absolute = path.startsWith('/');
    QByteArrayList parts;
    for (const QByteArray& part : path.split('/')) {
        if (part.isEmpty() || part == ".")
            continue;
        // A ".." cancels the previous real part; an absolute path drops a leading one, as the root
        // has no parent, while "../a/../b" stays "../b".
        if (part == ".." && !parts.isEmpty() && parts.back() != "..")
            parts.removeLast();
        else if (part != ".." || !absolute)
            parts.append(part);
    }
    const QByteArray joined = parts.join('/');
    if (absolute)
        return '/' + joined;
    // An empty relative result, as from "a/..", becomes ".".
    return joined.isEmpty() ? QByteArray(".") : joined;
}

QString ShownText(const QByteArray& bytes) {
    return QString::fromUtf8(bytes);
}

}  // namespace kazeruno::vcl
