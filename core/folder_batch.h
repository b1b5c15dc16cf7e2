#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/creation_request.h"

namespace kazeruno {

// Why a run ended before its last folder.
enum class TRunStop {
    None,             // every folder was attempted
    Observer,         // the observer asked to stop
    FileSystemFull,   // ENOSPC: no room for another folder
    QuotaExceeded,    // EDQUOT: the user's room is used up
    ReadOnly,         // EROFS from a creation or removal: the file system takes no change
    TargetLost,       // the target folder itself failed: gone, or no longer writable
    DescriptorLimit,  // EMFILE or ENFILE: no descriptor left to enter a parent with
};

// What became of one run. A failure costs its folder (and a parent's, its
// children) and the run goes on, but for a cause that belongs to the file
// system, the target or the process, which would fail every folder after it:
// that ends the run at once (Stop), and the folders after it are not attempted.
struct TBatchSummary {
    std::int64_t Attempted = 0;       // folders tried (or listed), parents and children
    std::int64_t Created = 0;         // made by this batch
    std::int64_t AlreadyPresent = 0;  // a folder of that name was there already
    std::int64_t Removed = 0;         // removed by RemoveFolderBatch
    std::int64_t AlreadyAbsent = 0;   // RemoveFolderBatch found no folder of that name
    std::int64_t Failed = 0;          // could not be made (or removed), for any reason
    TRunStop Stop = TRunStop::None;   // why the run ended early, None when it did not
    int EndingError = 0;              // the errno behind Stop; 0 for None and Observer
    std::string FirstFailurePath;     // path of the first failed folder, "" when none
    int FirstFailureError = 0;        // the errno of the first failure, 0 when none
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
    // A child that fails as the one before it under the same parent did, or
    // with its parent: the cause is the parent's (not writable, a name the file
    // system refuses in every child), so one line may say it for all of them.
    bool SharedCause = false;
};

// Told of every folder of a batch, in the batch's order. The observer must not raise.
class TBatchObserver {
  public:
    virtual ~TBatchObserver() = default;
    // Called once per folder after its attempt; false stops the batch before the next folder.
    virtual bool OnFolder(const TFolderReport& report) = 0;
    // Asked before each folder by the workers of a pooled batch, from any of
    // their threads at once; false stops the batch. Must not raise.
    virtual bool MayGoOn() const { return true; }
};

// Creates the numbered parents in request.TargetFolder, each followed by its
// numbered children when asked, attempting every folder in that order; never raises.
// Children are made only inside their parent: a parent that is a link, or that
// is no folder, fails and so do its children; a parent that is there but cannot
// be entered fails with the error of entering it.
// A cause that would fail every later folder ends the run at the folder that
// met it (see TRunStop): a full file system, a quota, a read-only file system,
// the target itself, the descriptor limit.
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
// fails. Ends early as CreateFolderBatch does. Never raises.
TBatchSummary RemoveFolderBatch(const TCreationRequest& request,
                                TBatchObserver* observer = nullptr) noexcept;

// Which walk ListFolderBatch follows.
enum class TBatchOrder { Creation, Removal };

// Reports every folder that CreateFolderBatch (Creation) or RemoveFolderBatch
// (Removal) would attempt, in their order, as NotAttempted, touching nothing.
// Summary.Attempted counts the folders listed.
TBatchSummary ListFolderBatch(const TCreationRequest& request, TBatchOrder order,
                              TBatchObserver& observer) noexcept;

// The parents at positions first..last (from 1) of the walk of order, each
// with its children, as CreateFolderBatch (Creation) or RemoveFolderBatch
// (Removal) attempts them, relative to the target already open at targetFd;
// lets a batch be run in parts. Never raises.
TBatchSummary RunBatchPart(const TCreationRequest& request, TBatchOrder order, int targetFd,
                           std::int64_t first, std::int64_t last,
                           TBatchObserver* observer) noexcept;

// Why this process may not make or remove folders in the folder open at fd
// (EACCES, EROFS …): 0 when it may, or when the system cannot tell. Looks only.
int FolderWriteError(int fd) noexcept;

// The full path of the first folder of request whose name is longer than the
// target's file system takes (its NAME_MAX), "" when every name fits or the
// target cannot be asked. Touches nothing.
std::string FirstNameTooLong(const TCreationRequest& request) noexcept;

}  // namespace kazeruno
