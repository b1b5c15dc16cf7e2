#pragma once

#include <cstdint>
#include <string>

#include "core/batch_plan.h"
#include "core/folder_batch.h"

namespace kazeruno {

// How a batch ended. Every end but Done and SomeFailed names one cause, which
// each program puts into one line of its own.
enum class TBatchEnd {
    Done,             // every folder made (removed) or there (absent) already
    SomeFailed,       // every folder attempted; Failed of them could not be made (removed)
    TargetRefused,    // not started: the target will not do (Error)
    NameTooLong,      // not started: a name is longer than the file system takes
    FileSystemFull,   // stopped: no room for another folder
    QuotaExceeded,    // stopped: the user's quota is used up
    ReadOnly,         // stopped: the file system takes no change
    TargetLost,       // stopped: the target failed (Error): gone, or no longer writable
    DescriptorLimit,  // stopped: no descriptor left (EMFILE or ENFILE)
    OutputFailed,     // stopped: the program's output failed (Error)
    Interrupted,      // stopped: by a signal (Signal)
};

// What stopped a batch from outside the core, as its program learnt it.
struct TOutsideStop {
    int Signal = 0;       // the signal that interrupted it, 0 when none
    int OutputError = 0;  // the errno of the output that failed, 0 when none
};

// The one judgement of a batch. The counts match what exists afterwards and
// add up: Reached + NotAttempted == Total, and for a batch that ran (not a dry
// run, whose folders are only listed) Made + AlreadyThere + Failed == Reached.
struct TBatchVerdict {
    TBatchEnd End = TBatchEnd::Done;
    int Error = 0;                  // the errno behind End, 0 for Done, SomeFailed and Interrupted
    int Signal = 0;                 // the signal, for Interrupted
    std::string Where;              // the target, or (NameTooLong) the first folder too long
    std::int64_t Total = 0;         // folders the request names
    std::int64_t Reached = 0;       // folders attempted, or listed by a dry run
    std::int64_t Made = 0;          // made by the batch (removed, by a removal)
    std::int64_t AlreadyThere = 0;  // there already (absent already, for a removal)
    std::int64_t Failed = 0;        // attempted and not made (not removed)
    std::int64_t NotAttempted = 0;  // never reached: the batch ended before them
    std::string FirstFailurePath;   // the first folder that failed, "" when none did
    int FirstFailureError = 0;      // its errno

    // The folders the batch was to make (remove) and did not: failed or not attempted.
    std::int64_t NotDone() const { return Failed + NotAttempted; }
};

// Judges the run of plan (an empty summary when it never ran) together with
// what stopped it from outside: a signal first, then a failing output, then the
// plan's refusal, then the run's own stop, then its failures.
TBatchVerdict JudgeBatch(const TBatchPlan& plan, const TBatchSummary& run,
                         TOutsideStop outside = {});

}  // namespace kazeruno
