#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/creation_request.h"

namespace kazeruno {

// From this many folders on, a batch runs long enough that it should not start by accident.
constexpr std::int64_t kLargeBatchFolders = 1'000'000;

// Files and folders an ordinary user may still create on the file system that
// holds folder (its free inodes); nullopt where the file system keeps no such
// count or cannot be asked.
std::optional<std::int64_t> FreeFileEntries(const std::string& folder) noexcept;

// Why a batch deserves a question before it starts.
enum class TBatchSizeConcern {
    None,               // fits, and is not large
    BeyondFreeEntries,  // more folders than the file system has room for
    Large,              // more than kLargeBatchFolders
};

// A request's size set against the room at its target.
struct TBatchSizeCheck {
    TBatchSizeConcern Concern = TBatchSizeConcern::None;
    std::int64_t Total = 0;        // FolderTotal of the request
    std::int64_t FreeEntries = 0;  // FreeFileEntries of the target, when BeyondFreeEntries
};

// Whether request should be confirmed before it runs; the missing room wins over the size.
TBatchSizeCheck CheckBatchSize(const TCreationRequest& request) noexcept;

}  // namespace kazeruno
