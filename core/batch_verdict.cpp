/*
 * Turns a plan and its run's summary into one verdict. The counts come from the summary: Removed
 * and AlreadyAbsent for a removal, Created and AlreadyPresent otherwise. The end is chosen from
 * outside stops, then the plan's refusal, then the run's own stop, and EndOfRun maps that last
 * one.
 */
#include "core/batch_verdict.h"

namespace kazeruno {

namespace {

// A stop that names a cause keeps it. None and Observer fall through to the failure count, so an
// observer cut with no failures reads Done.
TBatchEnd EndOfRun(const TBatchSummary& run) {
    switch (run.Stop) {
        case TRunStop::FileSystemFull:
            return TBatchEnd::FileSystemFull;
        case TRunStop::QuotaExceeded:
            return TBatchEnd::QuotaExceeded;
        case TRunStop::ReadOnly:
            return TBatchEnd::ReadOnly;
        case TRunStop::TargetLost:
            return TBatchEnd::TargetLost;
        case TRunStop::DescriptorLimit:
            return TBatchEnd::DescriptorLimit;
        case TRunStop::None:
        case TRunStop::Observer:
            break;
    }
    return run.Failed > 0 ? TBatchEnd::SomeFailed : TBatchEnd::Done;
}

}  // namespace

TBatchVerdict JudgeBatch(const TBatchPlan& plan, const TBatchSummary& run, TOutsideStop outside) {
    TBatchVerdict verdict;
    const bool removal = plan.Action == TBatchAction::Remove;
    verdict.Total = FolderTotal(plan.Request);
    verdict.Reached = run.Attempted;
    verdict.Made = removal ? run.Removed : run.Created;
    verdict.AlreadyThere = removal ? run.AlreadyAbsent : run.AlreadyPresent;
    verdict.Failed = run.Failed;
    // Folders the run never reached: for a refused plan with an empty summary, this is the whole
    // Total.
    verdict.NotAttempted = verdict.Total - run.Attempted;
    verdict.FirstFailurePath = run.FirstFailurePath;
    verdict.FirstFailureError = run.FirstFailureError;
    if (outside.Signal != 0) {
        verdict.End = TBatchEnd::Interrupted;
        verdict.Signal = outside.Signal;
    } else if (outside.OutputError != 0) {
        verdict.End = TBatchEnd::OutputFailed;
        verdict.Error = outside.OutputError;
    } else if (plan.Refusal == TPlanRefusal::Target) {
        verdict.End = TBatchEnd::TargetRefused;
        verdict.Error = plan.Error;
        verdict.Where = plan.Path;
    } else if (plan.Refusal == TPlanRefusal::NameTooLong) {
        verdict.End = TBatchEnd::NameTooLong;
        verdict.Error = plan.Error;
        verdict.Where = plan.Path;
        // Every parent would have failed at this name: it is the first failure too.
        verdict.FirstFailurePath = plan.Path;
        verdict.FirstFailureError = plan.Error;
    } else {
        verdict.End = EndOfRun(run);
        verdict.Error = run.EndingError;
        // Only stops that name a cause point at the target; Done and SomeFailed leave Where empty.
        if (verdict.End != TBatchEnd::Done && verdict.End != TBatchEnd::SomeFailed)
            verdict.Where = plan.Request.TargetFolder;
    }
    return verdict;
}

}  // namespace kazeruno
