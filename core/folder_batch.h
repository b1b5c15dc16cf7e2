#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/creation_request.h"

namespace kazeruno {

// What became of one batch. A failure costs its folder (and a parent's, its
// children) and the batch goes on, but for a full file system or a failing
// target, which end it; this lets the window tell the user that something
// could not be made, and why it stopped.
struct TBatchSummary {
    std::int64_t Attempted = 0;       // folders tried, parents and children
    std::int64_t Created = 0;         // made by this batch
    std::int64_t AlreadyPresent = 0;  // a folder of that name was there already
    std::int64_t Removed = 0;         // removed by RemoveFolderBatch
    std::int64_t AlreadyAbsent = 0;   // RemoveFolderBatch found no folder of that name
    std::int64_t Failed = 0;          // could not be made (or removed), for any reason
    bool Stopped = false;             // an observer asked to stop before the batch's end
    bool FileSystemFull = false;  // ended at the first "no space" or "quota": see CreateFolderBatch
    bool TargetLost = false;      // ended because the target folder itself failed
    int EndingError = 0;  // what ended it: ENOSPC, EDQUOT or the target's fault; 0 when none did
    std::string FirstFailurePath;  // path of the first failed folder, "" when none
    int FirstFailureError = 0;     // the errno of the first failure, 0 when none
};

// How one attempt on a folder ended.
enum class TFolderOutcome {
    Created,         // made by this attempt
    AlreadyPresent,  // a folder, or a link to one, was there already
    Failed,          // could not be made or removed; see the error number
    Removed,         // removed by this attempt (RemoveFolderBatch)
    AlreadyAbsent,   // no folder of that name was there to remove (RemoveFolderBatch)
    NotAttempted,    // only listed (ListFolderBatch)
};

// One folder of a batch, as an observer sees it right after its attempt.
struct TFolderReport {
    std::string_view Path;  // the target as given, "/" unless it ends in one, then the names
    bool IsChild = false;   // a child folder rather than a parent
    TFolderOutcome Outcome = TFolderOutcome::NotAttempted;
    int Error = 0;  // the errno when Failed, else 0
};

// Told of every folder of a batch, in the batch's order. The observer must not raise.
class TBatchObserver {
  public:
    virtual ~TBatchObserver() = default;
    // Called once per folder after its attempt; false stops the batch before the next folder.
    virtual bool OnFolder(const TFolderReport& report) = 0;
};

// Creates the numbered parents in request.TargetFolder, each followed by its
// numbered children when asked, attempting every folder in that order; never raises.
// Children are made only inside their parent: a parent that is a link, or that
// is no folder, fails and so do its children.
// A full file system (ENOSPC or EDQUOT) ends the batch at that folder, reported
// like any failure, with FileSystemFull set: nothing after it could be made.
// So does a failure caused by the target itself (it cannot be opened, is gone,
// read-only or no longer writable), with TargetLost set.
// A name holding "/" or a NUL byte is refused ("Invalid argument"), and so are
// the children of a refused parent. With an observer, each folder is reported
// to it as it is attempted, and the batch stops as soon as the observer says so;
// without one, the refused children of a refused parent cost no report at all.
TBatchSummary CreateFolderBatch(const TCreationRequest& request,
                                TBatchObserver* observer = nullptr) noexcept;

// The batch undone: the same folders in the reverse order (last parent first,
// each parent's children, last first, before the parent), each removed only
// when it is an empty folder (never recursively; a link is never removed). A
// folder that holds anything fails ("Directory not empty"), and so then do its
// parents; a folder that is not there is AlreadyAbsent. A link in a parent's
// place is never followed: its children are absent, and the link stays and
// fails. Never raises.
TBatchSummary RemoveFolderBatch(const TCreationRequest& request,
                                TBatchObserver* observer = nullptr) noexcept;

// Which walk ListFolderBatch follows.
enum class TBatchOrder { Creation, Removal };

// Reports every folder that CreateFolderBatch (Creation) or RemoveFolderBatch
// (Removal) would attempt, in their order, as NotAttempted, touching nothing.
// Summary.Attempted counts the folders listed.
TBatchSummary ListFolderBatch(const TCreationRequest& request, TBatchOrder order,
                              TBatchObserver& observer) noexcept;

// The full path of the first folder of request whose name is longer than the
// target's file system takes (its NAME_MAX), "" when every name fits or the
// target cannot be asked. Touches nothing.
std::string FirstNameTooLong(const TCreationRequest& request) noexcept;

// One attempt to create the last component of path; never raises. On Failed,
// error (when given) receives the errno.
TFolderOutcome TryCreateFolder(const std::string& path, int* error = nullptr) noexcept;

}  // namespace kazeruno
