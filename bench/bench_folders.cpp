/*
 * Makes and removes the benchmark's scratch folder under a given base, names that file system's
 * kind from statfs, and empties or counts folder trees for the benchmarks.
 */
#include "bench_folders.h"

#include <stdlib.h>
#include <sys/vfs.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace kazeruno {

namespace fs = std::filesystem;

// mkdtemp replaces the trailing XXXXXX in place, so m_path then holds the real folder's name;
// failure ends the program.
TBenchFolder::TBenchFolder(const std::string& base) : m_path(base + "/kazeruno-bench-XXXXXX") {
    if (mkdtemp(m_path.data()) == nullptr) {
        std::perror(m_path.c_str());
        std::exit(1);
    }
}

TBenchFolder::~TBenchFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}

std::string TBenchFolder::FileSystemKind() const {
    struct statfs info;
    if (statfs(m_path.c_str(), &info) != 0)
        return "unknown";
    switch (static_cast<unsigned long>(info.f_type)) {
        case 0x01021994UL:
            return "tmpfs";
        case 0xEF53UL:
            return "ext4";
        case 0x9123683EUL:
            return "btrfs";
        case 0x58465342UL:
            return "xfs";
        case 0x794C7630UL:
            return "overlayfs";
        default:
            return "other";
    }
}

void EmptyFolder(const std::string& folder) {
    for (const auto& entry : fs::directory_iterator(folder))
        fs::remove_all(entry.path());
}

long long CountFolders(const std::string& folder) {
    long long count = 0;
    // Each folder at any depth counts once; folder itself is not counted.
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_directory())
            ++count;
    }
    return count;
}

}  // namespace kazeruno
