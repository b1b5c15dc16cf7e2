#include "core/folder_batch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <string_view>
#include <system_error>
#include <utility>

#include "core/numbered_name.h"

// Folders are made relative to an open descriptor of the target folder, which
// spares the kernel walking the whole path for every folder. Children go
// relative to their parent's descriptor when there are many of them, and by
// "parent/child" from the target when there are few, where an open and a close
// per parent would cost more than the path step they save. The effect stays
// that of creating each full path: descriptors are opened following links, as
// a path would be resolved, and wherever one cannot be had the path is used as
// it stands, so every folder is still attempted and fails for the reason the
// full path would give.

namespace {

constexpr mode_t kFolderMode = 0777;  // the umask takes away what the user does not want

// From this many children on, opening their parent once pays (measured on tmpfs:
// "parent/child" wins by 15 % at one child, ties at four, loses at a thousand).
constexpr std::int32_t kChildrenWorthAnOpen = 16;

// Owns one open folder descriptor, or none.
class TFolderHandle {
  public:
    explicit TFolderHandle(int fd) : m_fd(fd) {}
    TFolderHandle(TFolderHandle&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    TFolderHandle(const TFolderHandle&) = delete;
    TFolderHandle& operator=(const TFolderHandle&) = delete;
    ~TFolderHandle() {
        if (m_fd >= 0)
            close(m_fd);
    }
    bool IsOpen() const { return m_fd >= 0; }
    int Fd() const { return m_fd; }

  private:
    int m_fd;
};

// A descriptor usable only as the base of *at calls; needs no read permission.
TFolderHandle OpenFolderAt(int baseFd, const char* path) {
    return TFolderHandle(openat(baseFd, path, O_PATH | O_DIRECTORY | O_CLOEXEC));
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

// One run of CreateFolderBatch. m_path always holds the full path of the
// folder being attempted; only its tail is rewritten from one folder to the next.
class TBatchRun {
  public:
    explicit TBatchRun(const TCreationRequest& request)
        : m_request(request),
          m_childCount(request.WithChildren ? std::max(request.ChildCount, 0) : 0),
          m_parentsRefused(HoldsNul(request.TargetFolder) || HoldsSeparatorOrNul(request.Prefix) ||
                           HoldsSeparatorOrNul(request.Suffix)),
          m_childrenRefused(HoldsSeparatorOrNul(request.ChildPrefix) ||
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
        const TFolderHandle target = m_parentsRefused
                                         ? TFolderHandle(-1)
                                         : OpenFolderAt(AT_FDCWD, m_request.TargetFolder.c_str());
        const TBase parentBase =
            target.IsOpen() ? TBase{target.Fd(), parentStart} : TBase{AT_FDCWD, 0};
        // 64 bits, so that a count of INT32_MAX still ends.
        for (std::int64_t i = 1; i <= m_request.Count; ++i) {
            m_path.resize(parentStart);
            AppendNumberedName(m_path, m_request.Prefix, static_cast<std::int32_t>(i),
                               m_request.Count, m_request.Suffix);
            CreateParent(parentBase);
        }
        return std::move(m_summary);
    }

  private:
    void ReservePath() {
        // Names have at most 11 digits; one reservation serves the whole batch.
        m_path.reserve(m_request.TargetFolder.size() + m_request.Prefix.size() +
                       m_request.Suffix.size() + m_request.ChildPrefix.size() +
                       m_request.ChildSuffix.size() + 2 * 11 + 2);
    }

    void CreateParent(TBase base) {
        if (m_parentsRefused) {
            RecordRefused();
            // Its children are refused with it, without a call each.
            m_summary.Attempted += m_childCount;
            m_summary.Failed += m_childCount;
            return;
        }
        const TAttempt attempt = Attempt(base);
        Record(attempt);
        if (m_childCount == 0)
            return;
        const bool worthAnOpen =
            attempt.Outcome != TFolderOutcome::Failed && m_childCount >= kChildrenWorthAnOpen;
        const TFolderHandle parent =
            worthAnOpen ? OpenFolderAt(base.Fd, m_path.c_str() + base.Offset) : TFolderHandle(-1);
        m_path.push_back('/');
        // Otherwise children go by "parent/child" from the same base; under a
        // parent that could not be made they fail as the path says.
        CreateChildren(parent.IsOpen() ? TBase{parent.Fd(), m_path.size()} : base);
    }

    void CreateChildren(TBase base) {
        const std::size_t childStart = m_path.size();
        for (std::int64_t j = 1; j <= m_childCount; ++j) {
            m_path.resize(childStart);
            AppendNumberedName(m_path, m_request.ChildPrefix, static_cast<std::int32_t>(j),
                               m_childCount, m_request.ChildSuffix);
            if (m_childrenRefused) {
                RecordRefused();
            } else {
                Record(Attempt(base));
            }
        }
    }

    // Creates the folder whose full path m_path holds. A full path the system
    // would refuse as too long fails here too, though the descriptor would
    // let its tail through.
    TAttempt Attempt(TBase base) const {
        if (m_path.size() >= PATH_MAX)
            return {TFolderOutcome::Failed, ENAMETOOLONG};
        return MakeFolderAt(base.Fd, m_path.c_str() + base.Offset);
    }

    void RecordRefused() { Record({TFolderOutcome::Failed, EINVAL}); }

    void Record(TAttempt attempt) {
        ++m_summary.Attempted;
        switch (attempt.Outcome) {
            case TFolderOutcome::Created:
                ++m_summary.Created;
                break;
            case TFolderOutcome::AlreadyPresent:
                ++m_summary.AlreadyPresent;
                break;
            case TFolderOutcome::Failed:
                if (++m_summary.Failed == 1) {
                    m_summary.FirstFailurePath = m_path;
                    m_summary.FirstFailureReason = std::generic_category().message(attempt.Error);
                }
                break;
        }
    }

    const TCreationRequest& m_request;
    const std::int32_t m_childCount;
    const bool m_parentsRefused;
    const bool m_childrenRefused;
    std::string m_path;
    TBatchSummary m_summary;
};

}  // namespace

TBatchSummary CreateFolderBatch(const TCreationRequest& request) noexcept {
    return TBatchRun(request).Run();
}

TFolderOutcome TryCreateFolder(const std::string& path, std::string* reason) noexcept {
    // A NUL would cut the path short and create some other folder.
    const TAttempt attempt = HoldsNul(path) ? TAttempt{TFolderOutcome::Failed, EINVAL}
                                            : MakeFolderAt(AT_FDCWD, path.c_str());
    if (attempt.Outcome == TFolderOutcome::Failed && reason != nullptr) {
        *reason = std::generic_category().message(attempt.Error);
    }
    return attempt.Outcome;
}
