#include "settings/make_folders.h"

#include <sys/stat.h>

#include <cerrno>

namespace kazeruno {

namespace {

bool IsFolder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The folder part of path without its last "/", or "" for none or the root.
std::string ParentOf(const std::string& path) {
    std::size_t end = path.find_last_not_of('/');
    if (end == std::string::npos)
        return {};
    const std::size_t slash = path.rfind('/', end);
    if (slash == std::string::npos)
        return {};
    end = path.find_last_not_of('/', slash);
    return end == std::string::npos ? std::string() : path.substr(0, end + 1);
}

bool MakeFolder(const std::string& folder) {
    if (::mkdir(folder.c_str(), 0700) == 0)
        return true;
    if (errno == EEXIST)
        return IsFolder(folder);
    if (errno != ENOENT)
        return false;
    // Parents first, then this one again; another program may make it meanwhile.
    const std::string parent = ParentOf(folder);
    if (parent.empty() || !MakeFolder(parent))
        return false;
    if (::mkdir(folder.c_str(), 0700) == 0)
        return true;
    return errno == EEXIST && IsFolder(folder);
}

}  // namespace

bool MakeFoldersAbove(const std::string& path) {
    const std::string folder = ParentOf(path);
    // A name without folder lives in the current folder, and the root exists.
    if (folder.empty())
        return true;
    return IsFolder(folder) || MakeFolder(folder);
}

}  // namespace kazeruno
