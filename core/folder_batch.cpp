#include "core/folder_batch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <utility>

#include "core/existing_folders.h"
#include "core/numbered_name.h"
#include "platform/unique_fd.h"

namespace kazeruno {

// Folders are made relative to an open descriptor of the target folder, which
// spares the kernel walking the whole path for every folder and lets a target
// path of any length work. Each parent is opened, without following a link,
// relative to the target, and its children are made relative to that: another
// program that swaps a parent for a link meanwhile cannot send them elsewhere.
// A parent that is a link or no folder fails with its children. Removal walks
// the same folders backwards with unlinkat(AT_REMOVEDIR) alone, so that only an
// empty folder can ever go, and through parents opened the same way.
//
// A failure whose cause is the file system, the target itself (gone, no longer
// writable) or the process (no descriptor left) would repeat for every folder
// after it, so it ends the run at once; the folders after it are not attempted.
//
// A rerun would cost a failed mkdirat and an fstatat per folder. Where a folder
// that receives many of the batch's folders was there already (the target,
// once its first parent turns out to exist; a parent that existed), its
// entries are read once instead, and every name listed there as a folder is
// present without a call. Anything else (a name not listed, listed as a file or
// a link, or of unknown type) still takes the call, so the outcome is the same.

namespace {

constexpr mode_t kFolderMode = 0777;  // the umask takes away what the user does not want

// From this many children on, reading the entries of a parent that was there
// already pays for itself.
constexpr std::int32_t kChildrenWorthARead = 16;

constexpr int kFolderOnly = O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// The folder name in baseFd, never through a link, as a base of *at calls
// (needs no read permission); none, with errno set, when it is no folder.
TUniqueFd OpenFolderAt(int baseFd, const char* name) {
    return TUniqueFd(openat(baseFd, name, O_PATH | kFolderOnly));
}

// Opens the folder name in baseFd (never through a link) to read it and learns
// which names of the series it holds as folders; the descriptor also serves as
// a base of *at calls. None when the folder may not be read.
TUniqueFd OpenAndReadAt(int baseFd, const char* name, TExistingFolders& found,
                        std::string_view prefix, std::int32_t count, std::string_view suffix) {
    TUniqueFd folder(openat(baseFd, name, O_RDONLY | kFolderOnly));
    if (folder)
        found.Read(folder.Get(), prefix, count, suffix);
    return folder;
}

struct TAttempt {
    TFolderOutcome Outcome;
    int Error;                 // errno when Failed
    int TargetError = 0;       // when the failure is the target's own: what is wrong with it
    bool SharedCause = false;  // see TFolderReport
};

// Creates name in baseFd. The entry is looked at only when it already exists:
// a folder there is no failure, nor is a link to one when followLinks. What
// cannot even be looked at (a dead mount, say) fails with the error of
// reaching it, which says more than that something is there.
TAttempt MakeFolderAt(int baseFd, const char* name, bool followLinks = true) {
    if (mkdirat(baseFd, name, kFolderMode) == 0)
        return {TFolderOutcome::Created, 0};
    int error = errno;
    if (error == EEXIST) {
        struct stat entry;
        if (fstatat(baseFd, name, &entry, followLinks ? 0 : AT_SYMLINK_NOFOLLOW) == 0) {
            if (S_ISDIR(entry.st_mode))
                return {TFolderOutcome::AlreadyPresent, 0};
        } else if (errno != ENOENT) {
            error = errno;
        }
    }
    return {TFolderOutcome::Failed, error};
}

// Removes name in baseFd when it is an empty folder. Nothing there, or
// something that is no folder at all (a file, a link to none), means the
// batch's folder is absent; a link to a folder stays and fails.
TAttempt RemoveFolderAt(int baseFd, const char* name) {
    if (unlinkat(baseFd, name, AT_REMOVEDIR) == 0)
        return {TFolderOutcome::Removed, 0};
    const int error = errno;
    if (error == ENOENT)
        return {TFolderOutcome::AlreadyAbsent, 0};
    // A read-only file system refuses before it looks: what is not there is absent all the same.
    if (error == ENOTDIR || error == EROFS) {
        struct stat entry;
        if (fstatat(baseFd, name, &entry, 0) != 0 || !S_ISDIR(entry.st_mode))
            return {TFolderOutcome::AlreadyAbsent, 0};
    }
    return {TFolderOutcome::Failed, error};
}

// What is wrong with the target folder at fd for making or removing folders in
// it: gone (ENOENT), or, when inTarget, no longer writable and searchable
// (EACCES …); 0 when nothing is, or when the system cannot tell.
int TargetFault(int fd, bool inTarget) {
    struct stat entry;
    if (fstat(fd, &entry) != 0)
        return errno;
    if (entry.st_nlink == 0)
        return ENOENT;
    // A child's folder is its parent: the target's permissions do not touch it.
    return inTarget ? FolderWriteError(fd) : 0;
}

// Why the children of a parent that failed with parentError fail: the parent
// is no folder, or it is not there (a refused name refuses its children too).
int ChildrenError(int parentError) {
    if (parentError == EINVAL)
        return EINVAL;
    return parentError == EEXIST || parentError == ENOTDIR ? ENOTDIR : ENOENT;
}

// Whether a failure with error may be the target's own doing, and worth asking it.
bool MayBeTargetFault(int error) {
    return error == EACCES || error == EPERM || error == ENOENT;
}

// Whether error belongs to one folder alone (something in its place, its
// contents), so that another folder failing alike has a cause of its own.
bool OwnCause(int error) {
    return error == EEXIST || error == ENOTEMPTY || error == EBUSY || error == ENOTDIR;
}

// The stop that a failure with error means for a whole run, None when it costs its folder alone.
TRunStop StopFor(int error, bool creating) {
    if (creating && error == ENOSPC)
        return TRunStop::FileSystemFull;
    if (creating && error == EDQUOT)
        return TRunStop::QuotaExceeded;
    if (error == EROFS)
        return TRunStop::ReadOnly;
    if (error == EMFILE || error == ENFILE)
        return TRunStop::DescriptorLimit;
    return TRunStop::None;
}

bool HoldsSeparatorOrNul(std::string_view text) {
    return text.find_first_of(std::string_view("/\0", 2)) != std::string_view::npos;
}

bool HoldsNul(std::string_view text) {
    return text.find('\0') != std::string_view::npos;
}

// The target as the batch's paths begin: a "/" after it unless it ends in one.
std::string PathStart(const std::string& target) {
    // The file system folds a doubled separator, but a report should not show one.
    return target.ends_with('/') ? target : target + '/';
}

// What a walk does to each folder.
enum class TAction { Create, Remove, List };

// One run of CreateFolderBatch, RemoveFolderBatch or ListFolderBatch. m_path
// always holds the full path of the folder being attempted; only its tail is
// rewritten from one folder to the next, and the name being attempted starts
// at m_nameStart.
class TBatchRun {
  public:
    TBatchRun(const TCreationRequest& request, TAction action, bool backwards,
              TBatchObserver* observer)
        : m_request(request),
          m_action(action),
          m_backwards(backwards),
          m_observer(observer),
          m_childCount(request.WithChildren ? std::max(request.ChildCount, 0) : 0),
          m_parentsRefused(HoldsNul(request.TargetFolder) || HoldsSeparatorOrNul(request.Prefix) ||
                           HoldsSeparatorOrNul(request.Suffix)),
          m_childrenRefused(m_parentsRefused || HoldsSeparatorOrNul(request.ChildPrefix) ||
                            HoldsSeparatorOrNul(request.ChildSuffix)) {}

    TBatchSummary Run() {
        if (m_request.Count < 1)
            return {};
        // The target is the folder the user named: a link to it is followed.
        const TUniqueFd target = m_parentsRefused || m_action == TAction::List
                                     ? TUniqueFd()
                                     : TUniqueFd(openat(AT_FDCWD, m_request.TargetFolder.c_str(),
                                                        O_PATH | O_DIRECTORY | O_CLOEXEC));
        // 64 bits, so that a count of INT32_MAX still ends.
        return Walk(target.Get(), target ? 0 : errno, 1, m_request.Count);
    }

    // The parents at positions first..last of the walk, each with its
    // children, relative to the target at targetFd (-1, with targetError,
    // when it could not be opened).
    TBatchSummary Walk(int targetFd, int targetError, std::int64_t first, std::int64_t last) {
        ReservePath();
        m_path = PathStart(m_request.TargetFolder);
        const std::size_t parentStart = m_path.size();
        m_targetFd = targetFd;
        m_readsTarget = last > first;
        const std::int64_t count = m_request.Count;
        for (std::int64_t n = first; n <= last && !Ended(); ++n) {
            const std::int64_t i = m_backwards ? count + 1 - n : n;
            m_parentNumber = i;
            m_path.resize(parentStart);
            m_nameStart = parentStart;
            AppendNumberedName(m_path, m_request.Prefix, static_cast<std::int32_t>(i),
                               m_request.Count, m_request.Suffix);
            if (m_parentsRefused && m_observer == nullptr) {
                RecordFamily({TFolderOutcome::Failed, EINVAL});
            } else if (m_action != TAction::List && !m_parentsRefused && targetFd < 0) {
                // Nothing can be made in a target that cannot be opened.
                Record({TFolderOutcome::Failed, targetError, targetError}, false);
            } else if (m_backwards) {
                ParentAfterChildren();
            } else {
                ParentBeforeChildren();
            }
        }
        return std::move(m_summary);
    }

  private:
    bool Ended() const { return m_summary.Stop != TRunStop::None; }

    // Ends the run for cause without a folder to blame: nothing after it is attempted.
    void EndRun(TRunStop stop, int error) {
        m_summary.Stop = stop;
        m_summary.EndingError = error;
    }

    void ReservePath() {
        // One reservation serves the whole batch.
        m_path.reserve(m_request.TargetFolder.size() + m_request.Prefix.size() +
                       m_request.Suffix.size() + m_request.ChildPrefix.size() +
                       m_request.ChildSuffix.size() + 2 * kLongestNumber + 2);
    }

    // A parent and its children, all with one outcome, counted without a call
    // or a report each.
    void RecordFamily(TAttempt attempt) {
        if (Record(attempt, false))
            CountChildren(attempt);
    }

    // The children of the current parent, each with the outcome of attempt and
    // without a call; false when the batch is to stop.
    bool CountChildren(TAttempt attempt) {
        if (m_observer != nullptr) {
            m_path.push_back('/');
            return ChildrenWithoutCalls({attempt.Outcome, attempt.Error, 0, true});
        }
        if (attempt.Outcome == TFolderOutcome::Failed && m_summary.Failed == 0 &&
            m_childCount > 0) {
            // The parent itself was there: its first child is the first folder that failed.
            m_summary.FirstFailurePath = m_path + '/';
            AppendNumberedName(m_summary.FirstFailurePath, m_request.ChildPrefix,
                               m_backwards ? m_childCount : 1, m_childCount, m_request.ChildSuffix);
            m_summary.FirstFailureError = attempt.Error;
        }
        m_summary.Attempted += m_childCount;
        (attempt.Outcome == TFolderOutcome::Failed ? m_summary.Failed : m_summary.AlreadyAbsent) +=
            m_childCount;
        return true;
    }

    // The creation order: the parent, then its children.
    void ParentBeforeChildren() {
        const TAttempt attempt =
            m_action == TAction::List ? TAttempt{TFolderOutcome::NotAttempted, 0} : MakeParent();
        if (!Record(attempt, false))
            return;
        if (attempt.Outcome == TFolderOutcome::AlreadyPresent && m_parentNumber == 1 &&
            m_readsTarget && m_request.Count >= kChildrenWorthARead) {
            // The first parent was there: most likely a rerun, so read which others are.
            OpenAndReadAt(m_targetFd, ".", m_parentsListed, m_request.Prefix, m_request.Count,
                          m_request.Suffix);
        }
        if (m_childCount == 0)
            return;
        if (attempt.Outcome == TFolderOutcome::Failed) {
            // Nothing can go inside a parent that is not there, or is no folder.
            CountChildren({TFolderOutcome::Failed, ChildrenError(attempt.Error)});
            return;
        }
        TUniqueFd parent;
        if (attempt.Outcome != TFolderOutcome::NotAttempted) {
            parent = OpenParent(m_path.c_str() + m_nameStart,
                                attempt.Outcome == TFolderOutcome::AlreadyPresent);
            if (!parent) {
                const int error = errno;
                if (const TRunStop stop = StopFor(error, true); stop != TRunStop::None) {
                    EndRun(stop, error);
                    return;
                }
                // There, but it cannot be entered (or was swapped for a link or a
                // file since): its children fail with the error of entering it.
                CountChildren({TFolderOutcome::Failed, error});
                return;
            }
        }
        m_path.push_back('/');
        Children(parent.Get());
    }

    // Makes (or finds) the current parent, without following a link when it
    // is to receive children.
    TAttempt MakeParent() {
        if (m_parentsRefused)
            return {TFolderOutcome::Failed, EINVAL};
        if (m_parentsListed.Holds(m_parentNumber))
            return {TFolderOutcome::AlreadyPresent, 0};
        return Call(MakeFolderAt(m_targetFd, m_path.c_str() + m_nameStart, m_childCount == 0),
                    true);
    }

    // The current parent, opened without following a link, and (when it was
    // there already and holds many children) its entries read.
    TUniqueFd OpenParent(const char* name, bool existed) {
        m_childrenListed.Clear();
        if (existed && m_childCount >= kChildrenWorthARead) {
            TUniqueFd parent =
                OpenAndReadAt(m_targetFd, name, m_childrenListed, m_request.ChildPrefix,
                              m_childCount, m_request.ChildSuffix);
            // A folder that may not be read may still be written.
            if (parent || errno != EACCES)
                return parent;
        }
        return OpenFolderAt(m_targetFd, name);
    }

    // The removal order: the children, then their parent.
    void ParentAfterChildren() {
        if (m_childCount > 0) {
            const std::size_t parentEnd = m_path.size();
            if (m_action == TAction::List || m_parentsRefused) {
                m_path.push_back('/');
                Children(-1);
            } else if (const TUniqueFd parent =
                           OpenFolderAt(m_targetFd, m_path.c_str() + m_nameStart)) {
                m_path.push_back('/');
                Children(parent.Get());
            } else if (errno == ENOENT || errno == ENOTDIR) {
                // No folder, or a link: none of the batch's children is there, and
                // whatever a link leads to is left alone.
                CountChildren({TFolderOutcome::AlreadyAbsent, 0});
            } else if (const TRunStop stop = StopFor(errno, false); stop != TRunStop::None) {
                // Neither the children nor their parent can be reached: all not attempted.
                EndRun(stop, errno);
                m_path.resize(parentEnd);
                return;
            } else {
                Record(Call({TFolderOutcome::Failed, errno}, true), false);
                m_path.resize(parentEnd);
                return;
            }
            m_path.resize(parentEnd);
            if (Ended())
                return;
        }
        Record(Attempt(m_targetFd, true, m_parentsRefused), false);
    }

    // The children of the current parent, made or removed relative to parentFd.
    // A failure like the one before it under this parent is marked as shared.
    void Children(int parentFd) {
        const std::size_t parentNameStart = m_nameStart;
        m_nameStart = m_path.size();
        int lastError = 0;
        ForEachChild([&](std::int32_t j) {
            TAttempt attempt =
                Attempt(parentFd, false, m_childrenRefused, m_childrenListed.Holds(j));
            if (attempt.Outcome == TFolderOutcome::Failed) {
                attempt.SharedCause = attempt.Error == lastError && !OwnCause(attempt.Error);
                lastError = attempt.Error;
            }
            return Record(attempt, true);
        });
        m_nameStart = parentNameStart;
    }

    // The children of the current parent, each with attempt and without a call;
    // false when the batch is to stop.
    bool ChildrenWithoutCalls(TAttempt attempt) {
        return ForEachChild([&](std::int32_t) { return Record(attempt, true); });
    }

    // Puts each child's name of the current parent after m_path's end in the
    // batch's order and calls attempt(number) on it until that returns false;
    // false when it did.
    template <typename TAttemptChild>
    bool ForEachChild(TAttemptChild attempt) {
        const std::size_t childStart = m_path.size();
        for (std::int64_t n = 1; n <= m_childCount; ++n) {
            const auto j = static_cast<std::int32_t>(m_backwards ? m_childCount + 1 - n : n);
            m_path.resize(childStart);
            AppendNumberedName(m_path, m_request.ChildPrefix, j, m_childCount,
                               m_request.ChildSuffix);
            if (!attempt(j))
                return false;
        }
        return true;
    }

    // Creates or removes the folder whose name starts at m_nameStart in
    // m_path, relative to baseFd (the target's when inTarget). A refused name
    // makes no call, nor does a folder its folder's entries list (listed).
    TAttempt Attempt(int baseFd, bool inTarget, bool refused, bool listed = false) const {
        if (m_action == TAction::List)
            return {TFolderOutcome::NotAttempted, 0};
        if (refused)
            return {TFolderOutcome::Failed, EINVAL};
        if (listed && m_action == TAction::Create)
            return {TFolderOutcome::AlreadyPresent, 0};
        const char* name = m_path.c_str() + m_nameStart;
        return Call(
            m_action == TAction::Create ? MakeFolderAt(baseFd, name) : RemoveFolderAt(baseFd, name),
            inTarget);
    }

    // attempt, with the target's fault when its failure may be the target's.
    TAttempt Call(TAttempt attempt, bool inTarget) const {
        if (attempt.Outcome == TFolderOutcome::Failed && MayBeTargetFault(attempt.Error))
            attempt.TargetError = TargetFault(m_targetFd, inTarget);
        return attempt;
    }

    // Counts the attempt and tells the observer; false when the batch is to stop.
    bool Record(TAttempt attempt, bool isChild) {
        ++m_summary.Attempted;
        switch (attempt.Outcome) {
            case TFolderOutcome::Created:
                ++m_summary.Created;
                break;
            case TFolderOutcome::AlreadyPresent:
                ++m_summary.AlreadyPresent;
                break;
            case TFolderOutcome::Removed:
                ++m_summary.Removed;
                break;
            case TFolderOutcome::AlreadyAbsent:
                ++m_summary.AlreadyAbsent;
                break;
            case TFolderOutcome::NotAttempted:
                break;
            case TFolderOutcome::Failed:
                if (++m_summary.Failed == 1) {
                    m_summary.FirstFailurePath = m_path;
                    m_summary.FirstFailureError = attempt.Error;
                }
                // Every later folder would fail the same way, and the full disk
                // hurts every other program meanwhile.
                if (const TRunStop stop = StopFor(attempt.Error, m_action == TAction::Create);
                    stop != TRunStop::None) {
                    EndRun(stop, attempt.Error);
                } else if (attempt.TargetError != 0) {
                    EndRun(TRunStop::TargetLost, attempt.TargetError);
                }
                break;
        }
        if (m_observer != nullptr && !m_observer->OnFolder({m_path, isChild, attempt.Outcome,
                                                            attempt.Error, attempt.SharedCause})) {
            if (!Ended())
                m_summary.Stop = TRunStop::Observer;
            return false;
        }
        return !Ended();
    }

    const TCreationRequest& m_request;
    const TAction m_action;
    const bool m_backwards;
    TBatchObserver* const m_observer;
    const std::int32_t m_childCount;
    const bool m_parentsRefused;
    const bool m_childrenRefused;  // refused as children, or as children of a refused parent
    std::string m_path;
    std::size_t m_nameStart = 0;  // where the name being attempted begins in m_path
    int m_targetFd = -1;
    TBatchSummary m_summary;
    std::int64_t m_parentNumber = 0;    // the number of the parent being attempted
    bool m_readsTarget = false;         // more parents follow in this walk: a rerun may read them
    TExistingFolders m_parentsListed;   // the target's, once read
    TExistingFolders m_childrenListed;  // the current parent's, when read
};

}  // namespace

TBatchSummary CreateFolderBatch(const TCreationRequest& request,
                                TBatchObserver* observer) noexcept {
    return TBatchRun(request, TAction::Create, false, observer).Run();
}

TBatchSummary RemoveFolderBatch(const TCreationRequest& request,
                                TBatchObserver* observer) noexcept {
    return TBatchRun(request, TAction::Remove, true, observer).Run();
}

TBatchSummary ListFolderBatch(const TCreationRequest& request, TBatchOrder order,
                              TBatchObserver& observer) noexcept {
    return TBatchRun(request, TAction::List, order == TBatchOrder::Removal, &observer).Run();
}

TBatchSummary RunBatchPart(const TCreationRequest& request, TBatchOrder order, int targetFd,
                           std::int64_t first, std::int64_t last,
                           TBatchObserver* observer) noexcept {
    const bool removal = order == TBatchOrder::Removal;
    return TBatchRun(request, removal ? TAction::Remove : TAction::Create, removal, observer)
        .Walk(targetFd, EBADF, first, last);
}

int FolderWriteError(int fd) noexcept {
    // The effective ids, which the folders are made with; root passes unless
    // the file system is read-only.
    if (faccessat(fd, "", W_OK | X_OK, AT_EACCESS | AT_EMPTY_PATH) != 0 && errno != EINVAL &&
        errno != ENOSYS)
        return errno;
    return 0;
}

std::string FirstNameTooLong(const TCreationRequest& request) noexcept {
    if (request.Count < 1)
        return {};
    const TUniqueFd target(open(request.TargetFolder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    const long nameMax = target ? fpathconf(target.Get(), _PC_NAME_MAX) : -1;
    if (nameMax <= 0)
        return {};
    // Every name of a series is as long as its last: the numbers are padded.
    const std::size_t limit = static_cast<std::size_t>(nameMax);
    std::string path = PathStart(request.TargetFolder);
    if (NumberedName(request.Prefix, request.Count, request.Count, request.Suffix).size() > limit)
        return path + NumberedName(request.Prefix, 1, request.Count, request.Suffix);
    const std::int32_t children = request.WithChildren ? request.ChildCount : 0;
    if (children >= 1 &&
        NumberedName(request.ChildPrefix, children, children, request.ChildSuffix).size() > limit)
        return path + NumberedName(request.Prefix, 1, request.Count, request.Suffix) + '/' +
               NumberedName(request.ChildPrefix, 1, children, request.ChildSuffix);
    return {};
}

}  // namespace kazeruno
