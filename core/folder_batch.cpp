#include "core/folder_batch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <string_view>
#include <utility>

#include "core/existing_folders.h"
#include "core/numbered_name.h"
#include "platform/unique_fd.h"

namespace kazeruno {

// Folders are made relative to an open descriptor of the target folder, which
// spares the kernel walking the whole path for every folder. Children go
// relative to their parent's descriptor when there are many of them, and by
// "parent/child" from the target when there are few, where an open and a close
// per parent would cost more than the path step they save. The effect stays
// that of creating each full path: descriptors are opened following links, as
// a path would be resolved, and wherever one cannot be had the path is used as
// it stands, so every folder is still attempted and fails for the reason the
// full path would give. Removal walks the same folders backwards with
// unlinkat(AT_REMOVEDIR) alone, so that only an empty folder can ever go.
//
// A rerun would cost a failed mkdirat and an fstatat per folder. Where a folder
// that receives many of the batch's folders was there already (the target,
// once its first parent turns out to exist; a parent that existed), its
// entries are read once instead, and every name listed there as a folder is
// present without a call. Anything else (a name not listed, listed as a file or
// a link, or of unknown type) still takes the call, so the outcome is the same.

namespace {

constexpr mode_t kFolderMode = 0777;  // the umask takes away what the user does not want

// From this many children on, opening their parent once pays (measured on tmpfs:
// "parent/child" wins by 15 % at one child, ties at four, loses at a thousand).
constexpr std::int32_t kChildrenWorthAnOpen = 16;

// A descriptor usable only as the base of *at calls; needs no read permission.
TUniqueFd OpenFolderAt(int baseFd, const char* path) {
    return TUniqueFd(openat(baseFd, path, O_PATH | O_DIRECTORY | O_CLOEXEC));
}

// Opens the folder at path (following links, as a path would be) to read it
// and learns which names of the series it holds as folders; the descriptor
// also serves as a base of *at calls. None when the folder may not be read.
TUniqueFd OpenAndReadAt(int baseFd, const char* path, TExistingFolders& found,
                        std::string_view prefix, std::int32_t count, std::string_view suffix) {
    TUniqueFd folder(openat(baseFd, path, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder)
        found.Read(folder.Get(), prefix, count, suffix);
    return folder;
}

struct TAttempt {
    TFolderOutcome Outcome;
    int Error;  // errno when Failed
};

// Creates the last component of path (relative to baseFd). The entry is looked
// at only when it already exists: a folder there, or a link to one, is no failure.
TAttempt MakeFolderAt(int baseFd, const char* path) {
    if (mkdirat(baseFd, path, kFolderMode) == 0)
        return {TFolderOutcome::Created, 0};
    const int error = errno;
    if (error == EEXIST) {
        struct stat entry;
        if (fstatat(baseFd, path, &entry, 0) == 0 && S_ISDIR(entry.st_mode)) {
            return {TFolderOutcome::AlreadyPresent, 0};
        }
    }
    return {TFolderOutcome::Failed, error};
}

// Removes the last component of path (relative to baseFd) when it is an empty
// folder. Nothing there, or something that is no folder at all (a file, a link
// to none), means the batch's folder is absent; a link to a folder stays and fails.
TAttempt RemoveFolderAt(int baseFd, const char* path) {
    if (unlinkat(baseFd, path, AT_REMOVEDIR) == 0)
        return {TFolderOutcome::Removed, 0};
    const int error = errno;
    if (error == ENOENT)
        return {TFolderOutcome::AlreadyAbsent, 0};
    if (error == ENOTDIR) {
        struct stat entry;
        if (fstatat(baseFd, path, &entry, 0) != 0 || !S_ISDIR(entry.st_mode))
            return {TFolderOutcome::AlreadyAbsent, 0};
    }
    return {TFolderOutcome::Failed, error};
}

bool HoldsSeparatorOrNul(std::string_view text) {
    return text.find_first_of(std::string_view("/\0", 2)) != std::string_view::npos;
}

bool HoldsNul(std::string_view text) {
    return text.find('\0') != std::string_view::npos;
}

// Where folders of one level go: a descriptor, and the offset in the path
// buffer at which the path relative to it begins.
struct TBase {
    int Fd;
    std::size_t Offset;
};

// What a walk does to each folder.
enum class TAction { Create, Remove, List };

// One run of CreateFolderBatch, RemoveFolderBatch or ListFolderBatch. m_path
// always holds the full path of the folder being attempted; only its tail is
// rewritten from one folder to the next.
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
        ReservePath();
        m_path.append(m_request.TargetFolder);
        // The file system folds a doubled separator, but a report should not show one.
        if (!m_path.ends_with('/'))
            m_path.push_back('/');
        const std::size_t parentStart = m_path.size();
        const TUniqueFd target = m_parentsRefused || m_action == TAction::List
                                     ? TUniqueFd()
                                     : OpenFolderAt(AT_FDCWD, m_request.TargetFolder.c_str());
        const TBase parentBase = target ? TBase{target.Get(), parentStart} : TBase{AT_FDCWD, 0};
        // 64 bits, so that a count of INT32_MAX still ends.
        const std::int64_t count = m_request.Count;
        for (std::int64_t n = 1; n <= count && !Ended(); ++n) {
            const std::int64_t i = m_backwards ? count + 1 - n : n;
            m_parentNumber = i;
            m_path.resize(parentStart);
            AppendNumberedName(m_path, m_request.Prefix, static_cast<std::int32_t>(i),
                               m_request.Count, m_request.Suffix);
            if (m_parentsRefused && m_observer == nullptr) {
                RecordRefusedFamily();
            } else if (m_backwards) {
                ParentAfterChildren(parentBase);
            } else {
                ParentBeforeChildren(parentBase);
            }
        }
        return std::move(m_summary);
    }

  private:
    bool Ended() const { return m_summary.Stopped || m_summary.FileSystemFull; }

    void ReservePath() {
        // Names have at most 11 digits; one reservation serves the whole batch.
        m_path.reserve(m_request.TargetFolder.size() + m_request.Prefix.size() +
                       m_request.Suffix.size() + m_request.ChildPrefix.size() +
                       m_request.ChildSuffix.size() + 2 * 11 + 2);
    }

    // A refused parent and its children, counted without a call or a report each.
    void RecordRefusedFamily() {
        Record({TFolderOutcome::Failed, EINVAL}, false);
        m_summary.Attempted += m_childCount;
        m_summary.Failed += m_childCount;
    }

    // The creation order: the parent, then its children.
    void ParentBeforeChildren(TBase base) {
        const TAttempt attempt =
            Attempt(base, m_parentsRefused, m_parentsListed.Holds(m_parentNumber));
        if (!Record(attempt, false))
            return;
        const bool existed = attempt.Outcome == TFolderOutcome::AlreadyPresent;
        if (existed && m_parentNumber == 1 && base.Fd != AT_FDCWD &&
            m_request.Count >= kChildrenWorthAnOpen) {
            // The first parent was there: most likely a rerun, so read which others are.
            OpenAndReadAt(base.Fd, ".", m_parentsListed, m_request.Prefix, m_request.Count,
                          m_request.Suffix);
        }
        if (m_childCount == 0)
            return;
        const bool worthAnOpen = m_action == TAction::Create &&
                                 attempt.Outcome != TFolderOutcome::Failed &&
                                 m_childCount >= kChildrenWorthAnOpen;
        const char* parentPath = m_path.c_str() + base.Offset;
        m_childrenListed.Clear();
        // Only a parent that was there already can hold any of its children.
        TUniqueFd parent =
            worthAnOpen && existed
                ? OpenAndReadAt(base.Fd, parentPath, m_childrenListed, m_request.ChildPrefix,
                                m_childCount, m_request.ChildSuffix)
                : TUniqueFd();
        if (worthAnOpen && !parent)
            parent = OpenFolderAt(base.Fd, parentPath);
        m_path.push_back('/');
        // Otherwise children go by "parent/child" from the same base; under a
        // parent that could not be made they fail as the path says.
        Children(parent ? TBase{parent.Get(), m_path.size()} : base);
    }

    // The removal order: the children, then their parent.
    void ParentAfterChildren(TBase base) {
        if (m_childCount > 0) {
            const std::size_t parentEnd = m_path.size();
            {
                const bool worthAnOpen = m_action == TAction::Remove && !m_parentsRefused &&
                                         m_childCount >= kChildrenWorthAnOpen;
                const TUniqueFd parent =
                    worthAnOpen ? OpenFolderAt(base.Fd, m_path.c_str() + base.Offset) : TUniqueFd();
                m_path.push_back('/');
                Children(parent ? TBase{parent.Get(), m_path.size()} : base);
            }
            m_path.resize(parentEnd);
            if (Ended())
                return;
        }
        Record(Attempt(base, m_parentsRefused), false);
    }

    void Children(TBase base) {
        const std::size_t childStart = m_path.size();
        for (std::int64_t n = 1; n <= m_childCount; ++n) {
            const std::int64_t j = m_backwards ? m_childCount + 1 - n : n;
            m_path.resize(childStart);
            AppendNumberedName(m_path, m_request.ChildPrefix, static_cast<std::int32_t>(j),
                               m_childCount, m_request.ChildSuffix);
            if (!Record(Attempt(base, m_childrenRefused, m_childrenListed.Holds(j)), true))
                return;
        }
    }

    // Creates or removes the folder whose full path m_path holds. A refused name
    // makes no call, nor does a folder its folder's entries list (listed). A
    // full path the system would refuse as too long fails here too, though the
    // descriptor would let its tail through.
    TAttempt Attempt(TBase base, bool refused, bool listed = false) const {
        if (m_action == TAction::List)
            return {TFolderOutcome::NotAttempted, 0};
        if (refused)
            return {TFolderOutcome::Failed, EINVAL};
        if (m_path.size() >= PATH_MAX)
            return {TFolderOutcome::Failed, ENAMETOOLONG};
        if (listed && m_action == TAction::Create)
            return {TFolderOutcome::AlreadyPresent, 0};
        const char* path = m_path.c_str() + base.Offset;
        return m_action == TAction::Create ? MakeFolderAt(base.Fd, path)
                                           : RemoveFolderAt(base.Fd, path);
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
                if (m_action == TAction::Create &&
                    (attempt.Error == ENOSPC || attempt.Error == EDQUOT))
                    m_summary.FileSystemFull = true;
                break;
        }
        if (m_observer != nullptr &&
            !m_observer->OnFolder({m_path, isChild, attempt.Outcome, attempt.Error})) {
            m_summary.Stopped = true;
            return false;
        }
        return !m_summary.FileSystemFull;
    }

    const TCreationRequest& m_request;
    const TAction m_action;
    const bool m_backwards;
    TBatchObserver* const m_observer;
    const std::int32_t m_childCount;
    const bool m_parentsRefused;
    const bool m_childrenRefused;  // refused as children, or as children of a refused parent
    std::string m_path;
    TBatchSummary m_summary;
    std::int64_t m_parentNumber = 0;    // the number of the parent being attempted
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

TFolderOutcome TryCreateFolder(const std::string& path, int* error) noexcept {
    // A NUL would cut the path short and create some other folder.
    const TAttempt attempt = HoldsNul(path) ? TAttempt{TFolderOutcome::Failed, EINVAL}
                                            : MakeFolderAt(AT_FDCWD, path.c_str());
    if (attempt.Outcome == TFolderOutcome::Failed && error != nullptr)
        *error = attempt.Error;
    return attempt.Outcome;
}

}  // namespace kazeruno
