/*
 * Mounts a tmpfs over the given folder at construction and detaches it at destruction, only when
 * the mount succeeded.
 */
#include "tests/support/small_tmpfs.h"

#include <sys/mount.h>

namespace kazeruno {

TSmallTmpfs::TSmallTmpfs(const std::string& folder, const std::string& options)
    : m_folder(folder),
      m_mounted(::mount("kazeruno-test", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV,
                        options.c_str()) == 0) {}

TSmallTmpfs::~TSmallTmpfs() {
    if (m_mounted)
        ::umount2(m_folder.c_str(), MNT_DETACH);
}

}  // namespace kazeruno
