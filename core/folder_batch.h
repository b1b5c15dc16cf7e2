#pragma once

#include <cstdint>
#include <string>

#include "core/creation_request.h"

// What became of one batch. The batch itself never stops at a failure; this
// lets the window tell the user that something could not be made.
struct TBatchSummary {
    std::int64_t Attempted = 0;       // folders tried, parents and children
    std::int64_t Created = 0;         // made by this batch
    std::int64_t AlreadyPresent = 0;  // a folder of that name was there already
    std::int64_t Failed = 0;          // could not be made, for any reason
    std::string FirstFailurePath;     // path of the first failed folder, "" when none
    std::string FirstFailureReason;   // the system's reason for it (strerror text)
};

// How one attempt to create a folder ended.
enum class TFolderOutcome { Created, AlreadyPresent, Failed };

// Creates the numbered parents in request.TargetFolder, each followed by its
// numbered children when asked, attempting every folder in that order; never raises.
// A name holding "/" or a NUL byte is refused ("Invalid argument"), and so are
// the children of a refused parent.
TBatchSummary CreateFolderBatch(const TCreationRequest& request) noexcept;

// One attempt to create the last component of path; never raises. On Failed,
// reason (when given) receives the system's text.
TFolderOutcome TryCreateFolder(const std::string& path, std::string* reason = nullptr) noexcept;
