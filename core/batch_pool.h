#pragma once

#include "core/creation_request.h"
#include "core/folder_batch.h"

namespace kazeruno {

// Runs the batch of request in the walk of order (CreateFolderBatch's or
// RemoveFolderBatch's) with up to jobs workers, each taking the next parent
// with its children, so that the children of different parents are made (or
// removed) at the same time. The observer hears every folder attempted, from
// the calling thread, in the batch's order, and the summary is the one the
// serial batch gives on the same tree. A stop, or MayGoOn or OnFolder saying
// false, starts no new folder; the folders already begun finish and are
// counted. At most jobs parents are in flight or held for the observer. With
// jobs 1, no children, or a target that cannot be opened, it is the serial
// batch itself. Never raises.
TBatchSummary PooledFolderBatch(const TCreationRequest& request, TBatchOrder order, int jobs,
                                TBatchObserver* observer) noexcept;

}  // namespace kazeruno
