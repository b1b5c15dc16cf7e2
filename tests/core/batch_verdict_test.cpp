// The one judgement of a batch, from its plan, its run and what stopped it
// from outside: which end, which cause, and counts that add up.

#include "core/batch_verdict.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <string>

#include "batch_requests.h"

using namespace kazeruno;

namespace {

// Every plan's target folder; the rows expect it as Where when the run stopped on something about
// the target, and a Target refusal sets it as the plan's path.
constexpr const char* kTarget = "/t";

// One table row: the action, the plan's refusal, the run summary and what stopped the batch from
// outside go in; the end, error, four counts, Where and FirstFailurePath are what JudgeBatch must
// give back for them.
struct TVerdictCase {
    const char* What;
    TBatchAction Action;
    TPlanRefusal Refusal;
    TBatchSummary Run;
    TOutsideStop Outside;
    TBatchEnd End;
    int Error;
    std::int64_t Made, AlreadyThere, Failed, NotAttempted;
    std::string Where;
    std::string FirstFailurePath;
};

// gtest uses this overload for the parameter, so a failing row is shown by its What text rather
// than as a byte dump of the struct.
void PrintTo(const TVerdictCase& c, std::ostream* os) {
    *os << c.What;
}

// A run of the 3 x 3 batch in /t (12 folders).
TBatchSummary Run(std::int64_t attempted, std::int64_t done, std::int64_t there,
                  std::int64_t failed, TRunStop stop = TRunStop::None, int error = 0,
                  bool removal = false) {
    // Removal runs fill Removed and AlreadyAbsent, creation runs Created and AlreadyPresent, so
    // one row shape serves both actions.
    TBatchSummary run;
    run.Attempted = attempted;
    (removal ? run.Removed : run.Created) = done;
    (removal ? run.AlreadyAbsent : run.AlreadyPresent) = there;
    run.Failed = failed;
    run.Stop = stop;
    run.EndingError = error;
    // Every failing run names the same first failure; its error is the run's ending error, or
    // EEXIST when the run ended without one, e.g. Run(12, 8, 0, 4) gives "/t/2/3" with EEXIST.
    if (failed > 0) {
        run.FirstFailurePath = "/t/2/3";
        run.FirstFailureError = error != 0 ? error : EEXIST;
    }
    return run;
}

// Parameterised only so the two suites below can share one test body; it adds no setup.
class TBatchVerdictTable : public testing::TestWithParam<TVerdictCase> {};

TEST_P(TBatchVerdictTable, NamesTheEndAndCountsEveryFolderOnce) {
    const TVerdictCase& c = GetParam();
    // The plan is built by hand instead of by PlanBatch, so nothing touches the file system; three
    // parents with three children each make the 12 that v.Total must equal in every row.
    TBatchPlan plan;
    plan.Request = Nested(kTarget, "", 3, "", 3);
    plan.Action = c.Action;
    plan.Refusal = c.Refusal;
    // A refusal gets an error and path as PlanBatch would set them; the NameTooLong path
    // "/t/1/long" comes back as both Where and FirstFailurePath.
    if (c.Refusal == TPlanRefusal::Target) {
        plan.Error = EACCES;
        plan.Path = kTarget;
    } else if (c.Refusal == TPlanRefusal::NameTooLong) {
        plan.Error = ENAMETOOLONG;
        plan.Path = "/t/1/long";
    }
    const TBatchVerdict v = JudgeBatch(plan, c.Run, c.Outside);
    EXPECT_EQ(v.End, c.End);
    EXPECT_EQ(v.Error, c.Error);
    // The verdict's signal is copied from the outside stop, 0 when no signal came.
    EXPECT_EQ(v.Signal, c.Outside.Signal);
    EXPECT_EQ(v.Total, 12);
    EXPECT_EQ(v.Made, c.Made);
    EXPECT_EQ(v.AlreadyThere, c.AlreadyThere);
    EXPECT_EQ(v.Failed, c.Failed);
    EXPECT_EQ(v.NotAttempted, c.NotAttempted);
    // This sum holds in every row, dry runs included: "listed, output failed" reaches 3 and leaves
    // 9 not attempted.
    EXPECT_EQ(v.Reached + v.NotAttempted, v.Total);
    // A dry run's folders are listed, neither made nor failed.
    if (!std::string(c.What).starts_with("listed")) {
        // Rows whose What starts with "listed" skip this check, since their three outcome counts
        // stay 0 though the run reached folders; renaming such a row changes which checks apply to
        // it.
        EXPECT_EQ(v.Made + v.AlreadyThere + v.Failed + v.NotAttempted, v.Total);
    }
    // Failed plus not attempted: in the "full" row, 1 + 4 = 5.
    EXPECT_EQ(v.NotDone(), c.Failed + c.NotAttempted);
    EXPECT_EQ(v.Where, c.Where);
    EXPECT_EQ(v.FirstFailurePath, c.FirstFailurePath);
}

// Short names keep the table rows on one line each.
constexpr auto kCreate = TBatchAction::Create;
constexpr auto kRemove = TBatchAction::Remove;
constexpr auto kGo = TPlanRefusal::None;

// Rows with no outside stop. Counts follow the run: "full" attempted 8 of 12, made 6, found 1,
// failed 1 and left 4 not attempted, with Where at the target. "descriptors, creating" made one
// parent and leaves the other 11, its children included, not attempted. The refused rows pass an
// empty run, so all 12 count as not attempted.
INSTANTIATE_TEST_SUITE_P(
    Ends, TBatchVerdictTable,
    testing::Values(
        TVerdictCase{
            "done", kCreate, kGo, Run(12, 9, 3, 0), {}, TBatchEnd::Done, 0, 9, 3, 0, 0, "", ""},
        TVerdictCase{"nothing to do",
                     kCreate,
                     kGo,
                     Run(12, 0, 12, 0),
                     {},
                     TBatchEnd::Done,
                     0,
                     0,
                     12,
                     0,
                     0,
                     "",
                     ""},
        TVerdictCase{"some failed",
                     kCreate,
                     kGo,
                     Run(12, 8, 0, 4),
                     {},
                     TBatchEnd::SomeFailed,
                     0,
                     8,
                     0,
                     4,
                     0,
                     "",
                     "/t/2/3"},
        TVerdictCase{"full",
                     kCreate,
                     kGo,
                     Run(8, 6, 1, 1, TRunStop::FileSystemFull, ENOSPC),
                     {},
                     TBatchEnd::FileSystemFull,
                     ENOSPC,
                     6,
                     1,
                     1,
                     4,
                     kTarget,
                     "/t/2/3"},
        TVerdictCase{"quota",
                     kCreate,
                     kGo,
                     Run(8, 7, 0, 1, TRunStop::QuotaExceeded, EDQUOT),
                     {},
                     TBatchEnd::QuotaExceeded,
                     EDQUOT,
                     7,
                     0,
                     1,
                     4,
                     kTarget,
                     "/t/2/3"},
        TVerdictCase{"read-only",
                     kCreate,
                     kGo,
                     Run(5, 0, 4, 1, TRunStop::ReadOnly, EROFS),
                     {},
                     TBatchEnd::ReadOnly,
                     EROFS,
                     0,
                     4,
                     1,
                     7,
                     kTarget,
                     "/t/2/3"},
        TVerdictCase{"target lost",
                     kCreate,
                     kGo,
                     Run(6, 5, 0, 1, TRunStop::TargetLost, ENOENT),
                     {},
                     TBatchEnd::TargetLost,
                     ENOENT,
                     5,
                     0,
                     1,
                     6,
                     kTarget,
                     "/t/2/3"},
        // A parent made, then no descriptor to enter it: its children are not attempted.
        TVerdictCase{"descriptors, creating",
                     kCreate,
                     kGo,
                     Run(1, 1, 0, 0, TRunStop::DescriptorLimit, EMFILE),
                     {},
                     TBatchEnd::DescriptorLimit,
                     EMFILE,
                     1,
                     0,
                     0,
                     11,
                     kTarget,
                     ""},
        TVerdictCase{"descriptors, removing",
                     kRemove,
                     kGo,
                     Run(0, 0, 0, 0, TRunStop::DescriptorLimit, ENFILE, true),
                     {},
                     TBatchEnd::DescriptorLimit,
                     ENFILE,
                     0,
                     0,
                     0,
                     12,
                     kTarget,
                     ""},
        TVerdictCase{"removal, some kept",
                     kRemove,
                     kGo,
                     Run(12, 7, 3, 2, TRunStop::None, 0, true),
                     {},
                     TBatchEnd::SomeFailed,
                     0,
                     7,
                     3,
                     2,
                     0,
                     "",
                     "/t/2/3"},
        TVerdictCase{"target refused",
                     kCreate,
                     TPlanRefusal::Target,
                     {},
                     {},
                     TBatchEnd::TargetRefused,
                     EACCES,
                     0,
                     0,
                     0,
                     12,
                     kTarget,
                     ""},
        TVerdictCase{"name too long",
                     kCreate,
                     TPlanRefusal::NameTooLong,
                     {},
                     {},
                     TBatchEnd::NameTooLong,
                     ENAMETOOLONG,
                     0,
                     0,
                     0,
                     12,
                     "/t/1/long",
                     "/t/1/long"}));

// What the program learnt outside the core comes first: a signal, then its output.
INSTANTIATE_TEST_SUITE_P(
    Outside, TBatchVerdictTable,
    testing::Values(
        TVerdictCase{"signal",
                     kCreate,
                     kGo,
                     Run(5, 5, 0, 0, TRunStop::Observer),
                     {SIGINT, 0},
                     TBatchEnd::Interrupted,
                     0,
                     5,
                     0,
                     0,
                     7,
                     "",
                     ""},
        TVerdictCase{"signal and output",
                     kCreate,
                     kGo,
                     Run(5, 5, 0, 0, TRunStop::Observer),
                     {SIGTERM, EIO},
                     TBatchEnd::Interrupted,
                     0,
                     5,
                     0,
                     0,
                     7,
                     "",
                     ""},
        TVerdictCase{"output",
                     kCreate,
                     kGo,
                     Run(5, 4, 0, 1, TRunStop::Observer),
                     {0, ENOSPC},
                     TBatchEnd::OutputFailed,
                     ENOSPC,
                     4,
                     0,
                     1,
                     7,
                     "",
                     "/t/2/3"},
        // A dry run lists every folder of a refused target, then says why it would not do.
        TVerdictCase{"listed, refused",
                     kCreate,
                     TPlanRefusal::Target,
                     Run(12, 0, 0, 0),
                     {},
                     TBatchEnd::TargetRefused,
                     EACCES,
                     0,
                     0,
                     0,
                     0,
                     kTarget,
                     ""},
        TVerdictCase{"listed, output failed",
                     kCreate,
                     TPlanRefusal::Target,
                     Run(3, 0, 0, 0),
                     {0, EBADF},
                     TBatchEnd::OutputFailed,
                     EBADF,
                     0,
                     0,
                     0,
                     9,
                     "",
                     ""}),
    [](const testing::TestParamInfo<TVerdictCase>& info) { return std::to_string(info.index); });

}  // namespace
