/*
 * Sets a creation request against the free inodes of its target's file system. FreeFileEntries
 * reads them through statvfs, and CheckBatchSize compares FolderTotal with them before it falls
 * back to the large-batch threshold.
 */
#include "core/batch_size.h"

#include <sys/statvfs.h>

#include <algorithm>

namespace kazeruno {

std::optional<std::int64_t> FreeFileEntries(const std::string& folder) noexcept {
    struct statvfs fs;
    if (statvfs(folder.c_str(), &fs) != 0)
        return std::nullopt;
    // Some file systems (btrfs, an unlimited tmpfs) make inodes as needed and say 0 of 0.
    if (fs.f_files == 0)
        return std::nullopt;
    return static_cast<std::int64_t>(fs.f_favail);
}

TBatchSizeCheck CheckBatchSize(const TCreationRequest& request) noexcept {
    TBatchSizeCheck check;
    check.Total = FolderTotal(request);
    // Unknown room skips the first test, so 2,000,000 folders with no inode count come out Large.
    if (const auto free = FreeFileEntries(request.TargetFolder); free && check.Total > *free) {
        check.Concern = TBatchSizeConcern::BeyondFreeEntries;
        check.FreeEntries = *free;
    } else if (check.Total > kLargeBatchFolders) {
        check.Concern = TBatchSizeConcern::Large;
    }
    return check;
}

}  // namespace kazeruno
