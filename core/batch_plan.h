#pragma once

#include <string>

#include "core/batch_size.h"
#include "core/creation_request.h"

namespace kazeruno {

// Which batch is planned: making the folders, or removing them.
enum class TBatchAction { Create, Remove };

// What stops a batch before it starts.
enum class TPlanRefusal {
    None,         // it may start
    Target,       // the target is missing, no folder, or may not be written where it must be
    NameTooLong,  // a name is longer than the target's file system takes
};

// One batch looked over before it starts, by both programs alike.
struct TBatchPlan {
    TCreationRequest Request;
    TBatchAction Action = TBatchAction::Create;
    TPlanRefusal Refusal = TPlanRefusal::None;
    int Error = 0;         // the target's errno (Target), ENAMETOOLONG (NameTooLong), else 0
    std::string Path;      // the target (Target), the first folder too long (NameTooLong)
    TBatchSizeCheck Size;  // the request's size against the target's room (Create, None only)
};

// Looks at request's target and names, touching nothing, and says whether the
// batch can start. A target that may not be written refuses only when a parent
// is to be made there (Create: a parent is not there as a folder) or removed
// from there (Remove: a parent is there as a folder): a batch with nothing to
// do in the target succeeds whatever its permissions.
TBatchPlan PlanBatch(const TCreationRequest& request, TBatchAction action) noexcept;

}  // namespace kazeruno
