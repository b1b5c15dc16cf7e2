#include "cli/target_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace kazeruno {

int TargetFolderError(const std::string& folder) {
    struct stat entry;
    if (stat(folder.c_str(), &entry) != 0)
        return errno;
    if (!S_ISDIR(entry.st_mode))
        return ENOTDIR;
    // The effective ids, which the folders would be made with; root passes
    // unless the file system is read-only.
    if (faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        return errno;
    return 0;
}

}  // namespace kazeruno
