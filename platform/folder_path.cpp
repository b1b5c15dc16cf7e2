/*
 * Asks the file system, through stat, which follows links, whether a path is a folder, and takes a
 * path's folder part by its last slash alone.
 */
#include "platform/folder_path.h"

#include <sys/stat.h>

namespace kazeruno {

bool IsFolder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace kazeruno
