/*
 * Reads folders through the POSIX directory calls and builds absolute paths from them, turning a
 * failed opendir or readdir into an Exception whose message carries the errno.
 */
#include "platform/vcl/folder_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "platform/exceptions.h"

namespace {

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};

// DT_LNK and DT_UNKNOWN (a file system that leaves the type out) are settled by fstatat, which
// follows links since flags is 0; a broken link or a failed stat counts as no folder.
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

QStringList ListSubfolders(const QString& folder) {
    const std::unique_ptr<DIR, DirCloser> dir(opendir(folder.toUtf8().constData()));
    if (!dir)
        throw Exception(IoErrorMessage(errno).toStdString());
    QStringList names;
    // readdir returns null both at the end and on an error; clearing errno before each call tells
    // the two apart.
    errno = 0;
    while (const dirent* entry = readdir(dir.get())) {
        // The leading-dot test drops ".", ".." and every hidden folder alike.
        if (entry->d_name[0] != '.' && IsFolder(dir.get(), *entry))
            names.append(QString::fromUtf8(entry->d_name));
        errno = 0;
    }
    if (errno != 0)
        throw Exception(IoErrorMessage(errno).toStdString());
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
    return names;
}

QString JoinPath(const QString& folder, const QString& child) {
    return folder.endsWith(u'/') ? folder + child : folder + u'/' + child;
}

QStringList FolderChain(const QString& folder) {
    QStringList chain{QStringLiteral("/")};
    // Example: "/home/kaz" gives "/", "/home", "/home/kaz"; empty parts from doubled slashes are
    // skipped.
    for (const QString& part : folder.split(u'/', Qt::SkipEmptyParts))
        chain.append(JoinPath(chain.back(), part));
    return chain;
}
