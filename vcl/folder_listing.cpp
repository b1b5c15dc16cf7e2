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

#include "platform/exceptions.h"
#include "platform/system_error.h"

namespace kazeruno::vcl {

namespace {

struct TDirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};

struct TFreeDeleter {
    void operator()(char* text) const { free(text); }
};

bool IsFolder(DIR* dir, const dirent& entry) {
    if (entry.d_type == DT_DIR)
        return true;
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN)
        return false;
    struct stat info {};
    return fstatat(dirfd(dir), entry.d_name, &info, 0) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

QString IoErrorMessage(int code) {
    return QStringLiteral("I/O エラー (%1)").arg(code);
}

namespace {

QStringList ReadSubfolders(const QString& folder) {
    const std::string path = folder.toStdString();
    const std::unique_ptr<DIR, TDirCloser> dir(opendir(path.c_str()));
    // A folder that one may enter and write but not read still has a place in
    // the picker; whether it can be entered is for the caller to find out.
    if (!dir && errno == EACCES)
        return {};
    if (!dir)
        throw ESystemError("open directory", path, errno);
    QStringList names;
    errno = 0;
    while (const dirent* entry = readdir(dir.get())) {
        if (entry->d_name[0] != '.' && IsFolder(dir.get(), *entry))
            names.append(QString::fromUtf8(entry->d_name));
        errno = 0;
    }
    if (errno != 0)
        throw ESystemError("read directory", path, errno);
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
    return names;
}

}  // namespace

QStringList ListSubfolders(const QString& folder) {
    try {
        return ReadSubfolders(folder);
    } catch (const ESystemError& cause) {
        RaiseIoError(cause);
    }
}

void RaiseIoError(const ESystemError& cause) {
    RaiseWithCause(Exception(IoErrorMessage(cause.Code()).toStdString()), cause);
}

QString CurrentDirectory() {
    const std::unique_ptr<char, TFreeDeleter> path(getcwd(nullptr, 0));
    if (path)
        return QString::fromUtf8(path.get());
    if (errno != ENOENT)
        return QString();
    // Deleted: the kernel still knows the path, marked with a suffix.
    char link[PATH_MAX];
    const ssize_t length = readlink("/proc/self/cwd", link, sizeof link);
    const QString deleted = QStringLiteral(" (deleted)");
    if (length <= 0 || size_t(length) >= sizeof link)
        return QString();
    const QString named = QString::fromUtf8(link, length);
    return named.startsWith(u'/') && named.endsWith(deleted) ? named.chopped(deleted.size())
                                                             : QString();
}

QString JoinPath(const QString& folder, const QString& child) {
    return folder.endsWith(u'/') ? folder + child : folder + u'/' + child;
}

QStringList FolderChain(const QString& folder) {
    QStringList chain{QStringLiteral("/")};
    for (const QString& part : folder.split(u'/', Qt::SkipEmptyParts))
        chain.append(JoinPath(chain.back(), part));
    return chain;
}

}  // namespace kazeruno::vcl
