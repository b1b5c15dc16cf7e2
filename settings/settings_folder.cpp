#include "settings/settings_folder.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/folder_path.h"
#include "platform/system_error.h"

namespace kazeruno {

namespace {

// The folder part of path without its last "/", or "" for none or the root.
std::string ParentOf(const std::string& path) {
    std::string parent = FolderOf(path.substr(0, path.find_last_not_of('/') + 1));
    parent.erase(parent.find_last_not_of('/') + 1);
    return parent;
}

constexpr char kMakeFolder[] = "create directory";

// A mkdir that found something at folder: fine when it is a folder.
void ExpectFolder(const std::string& folder) {
    if (!IsFolder(folder))
        throw ESystemError(kMakeFolder, folder, ENOTDIR);
}

void MakeFolder(const std::string& folder) {
    if (::mkdir(folder.c_str(), 0700) == 0)
        return;
    if (errno == EEXIST)
        return ExpectFolder(folder);
    if (errno != ENOENT)
        throw ESystemError(kMakeFolder, folder, errno);
    // Parents first, then this one again; another program may make it meanwhile.
    const std::string parent = ParentOf(folder);
    if (parent.empty())
        throw ESystemError(kMakeFolder, folder, ENOENT);
    MakeFolder(parent);
    if (::mkdir(folder.c_str(), 0700) == 0)
        return;
    if (errno != EEXIST)
        throw ESystemError(kMakeFolder, folder, errno);
    ExpectFolder(folder);
}

}  // namespace

void MakeSettingsFolder(const std::string& path) {
    const std::string folder = ParentOf(path);
    // A name without folder lives in the current folder, and the root exists.
    if (!folder.empty() && !IsFolder(folder))
        MakeFolder(folder);
}

}  // namespace kazeruno
