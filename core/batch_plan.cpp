#include "core/batch_plan.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <utility>

#include "core/folder_batch.h"
#include "core/numbered_name.h"
#include "platform/unique_fd.h"

namespace kazeruno {

namespace {

// Whether a parent of request is to be made (Create) or removed (Remove) in the
// target at fd. Asked only of a target that may not be written, so a call per
// parent costs nothing a working batch pays.
bool ParentsNeedTheTarget(int fd, const TCreationRequest& request, TBatchAction action) {
    // A parent that receives children must be a folder itself, not a link to one.
    const int follow =
        action == TBatchAction::Create && request.WithChildren && request.ChildCount > 0
            ? AT_SYMLINK_NOFOLLOW
            : 0;
    std::string name;
    for (std::int32_t i = 1; i <= request.Count; ++i) {
        name.clear();
        AppendNumberedName(name, request.Prefix, i, request.Count, request.Suffix);
        struct stat entry;
        const bool folder =
            fstatat(fd, name.c_str(), &entry, follow) == 0 && S_ISDIR(entry.st_mode);
        if (folder == (action == TBatchAction::Remove))
            return true;
    }
    return false;
}

// Why the batch cannot work in request's target: 0 when it can.
int TargetError(const TCreationRequest& request, TBatchAction action) {
    if (request.TargetFolder.find('\0') != std::string::npos)
        return EINVAL;  // the system would read a shorter path: some other folder
    const TUniqueFd target(open(request.TargetFolder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!target)
        return errno;
    const int error = FolderWriteError(target.Get());
    return error != 0 && ParentsNeedTheTarget(target.Get(), request, action) ? error : 0;
}

}  // namespace

TBatchPlan PlanBatch(const TCreationRequest& request, TBatchAction action) noexcept {
    TBatchPlan plan;
    plan.Request = request;
    plan.Action = action;
    if (request.Count < 1)
        return plan;
    if (const int error = TargetError(request, action); error != 0) {
        plan.Refusal = TPlanRefusal::Target;
        plan.Error = error;
        plan.Path = request.TargetFolder;
        return plan;
    }
    // A name the file system cannot take would fail in every parent.
    if (std::string tooLong = FirstNameTooLong(request); !tooLong.empty()) {
        plan.Refusal = TPlanRefusal::NameTooLong;
        plan.Error = ENAMETOOLONG;
        plan.Path = std::move(tooLong);
        return plan;
    }
    if (action == TBatchAction::Create)
        plan.Size = CheckBatchSize(request);
    return plan;
}

}  // namespace kazeruno
