// kazeruno-batch: the folder batch of the window program, from the command line.

#include <unistd.h>

#include <cerrno>
#include <string>
#include "platform/system_error.h"

#include "cli/batch_reporter.h"
#include "cli/interruption.h"
#include "cli/options.h"
#include "cli/path_output.h"
#include "cli/progress_line.h"
#include "core/batch_plan.h"
#include "core/batch_pool.h"
#include "core/batch_verdict.h"
#include "core/folder_batch.h"
#include "platform/complain.h"
#include "platform/exit_status.h"
#include "platform/quoted.h"
#include "platform/standard_output.h"
#include "platform/translation.h"
#include "platform/version.h"

namespace kazeruno {
namespace {

// The progress line goes to standard error. A dry run never draws one, and WhenTerminal draws one
// only when standard error is a terminal.
bool ShowsProgress(const TCliOptions& options) {
    if (options.DryRun)
        return false;
    switch (options.Progress) {
        case TProgressMode::Always:
            return true;
        case TProgressMode::Never:
            return false;
        case TProgressMode::WhenTerminal:
            return isatty(STDERR_FILENO) == 1;
    }
    // Reached only if Progress holds a value outside the three enumerators.
    return false;
}

// --remove picks the removal order and its absence the creation order. A dry run lists through
// ListFolderBatch; a real run goes to PooledFolderBatch with options.Jobs.
TBatchSummary RunBatch(const TCliOptions& options, TBatchReporter& reporter) {
    if (options.DryRun) {
        const TBatchOrder order = options.Remove ? TBatchOrder::Removal : TBatchOrder::Creation;
        return ListFolderBatch(options.Request, order, reporter);
    }
    return PooledFolderBatch(options.Request,
                             options.Remove ? TBatchOrder::Removal : TBatchOrder::Creation,
                             options.Jobs, &reporter);
}

// "cannot create (remove) folders in TARGET: REASON", of the batch's target.
std::string CannotInTarget(const TCliOptions& options, const TBatchVerdict& verdict) {
    // The strings from Quoted and SystemReason live until the end of the full expression, so their
    // c_str pointers last through Formatted.
    return Formatted(options.Remove ? _("cannot remove folders in %s: %s")
                                    : _("cannot create folders in %s: %s"),
                     Quoted(verdict.Where).c_str(), SystemReason(verdict.Error).c_str());
}

// The line that says why a batch stopped for a cause of the file system, the
// target or the process, and how many of its folders were not made (removed).
std::string StopLine(const TCliOptions& options, const TBatchVerdict& verdict) {
    const long long total = verdict.Total;
    const long long notDone = verdict.NotDone();
    // Conclude sends only FileSystemFull, QuotaExceeded, ReadOnly, TargetLost and DescriptorLimit
    // here. The first two get their own wording, and the other three fall to the line that names
    // the target and the reason.
    if (verdict.End == TBatchEnd::QuotaExceeded)
        return Formatted(
            ngettext("stopped: the disk quota is exceeded; %lld of %lld folders were not created",
                     "stopped: the disk quota is exceeded; %lld of %lld folders were not created",
                     total),
            notDone, total);
    if (verdict.End == TBatchEnd::FileSystemFull)
        return Formatted(
            ngettext("stopped: the file system is full; %lld of %lld folders were not created",
                     "stopped: the file system is full; %lld of %lld folders were not created",
                     total),
            notDone, total);
    const std::string target = Quoted(verdict.Where);
    const std::string reason = SystemReason(verdict.Error);
    // TRANSLATORS: the target folder in quotes, the system's reason, then the counts.
    return Formatted(
        options.Remove
            ? ngettext("stopped: cannot remove folders in %s: %s; %lld of %lld folders were not "
                       "removed",
                       "stopped: cannot remove folders in %s: %s; %lld of %lld folders were not "
                       "removed",
                       total)
            : ngettext("stopped: cannot create folders in %s: %s; %lld of %lld folders were not "
                       "created",
                       "stopped: cannot create folders in %s: %s; %lld of %lld folders were not "
                       "created",
                       total),
        target.c_str(), reason.c_str(), notDone, total);
}

// The verdict in the command's words: the last line on standard error, and the exit status.
int Conclude(const TCliOptions& options, const TBatchVerdict& verdict, TBatchReporter& reporter) {
    // English keeps "folders" for a total of one too: scripts read these lines.
    const long long total = verdict.Total;
    // Each end returns its own status; only SomeFailed breaks out to the summary line below.
    switch (verdict.End) {
        case TBatchEnd::Done:
            return 0;
        case TBatchEnd::Interrupted:
            Complain(Formatted(ngettext("interrupted after %lld of %lld folders",
                                        "interrupted after %lld of %lld folders", total),
                               static_cast<long long>(verdict.Reached), total));
            // The help text promises 130 for SIGINT, 143 for SIGTERM and 129 for SIGHUP.
            return ExitStatusForSignal(verdict.Signal);
        case TBatchEnd::OutputFailed:
            // NotAttempted above zero means the output failed while folders were still left. Zero
            // means the batch ran through and only the write failed.
            if (verdict.NotAttempted > 0) {
                // The output gave way before the batch's end: say what was left undone.
                Complain(Formatted(
                    ngettext("stopped: write error: %s; %lld of %lld folders were not attempted",
                             "stopped: write error: %s; %lld of %lld folders were not attempted",
                             total),
                    SystemReason(verdict.Error).c_str(),
                    static_cast<long long>(verdict.NotAttempted), total));
            } else {
                Complain(Formatted(_("write error: %s"), SystemReason(verdict.Error).c_str()));
            }
            return kExitFailure;
        case TBatchEnd::TargetRefused:
            Complain(CannotInTarget(options, verdict));
            return kExitFailure;
        case TBatchEnd::NameTooLong:
            // Goes through the reporter, so the too-long name gets the same line as a folder that
            // failed, with verdict.Where as its path.
            reporter.ReportFailure({verdict.Where, false, TFolderOutcome::Failed, verdict.Error});
            return kExitFailure;
        case TBatchEnd::FileSystemFull:
        case TBatchEnd::QuotaExceeded:
        case TBatchEnd::ReadOnly:
        case TBatchEnd::TargetLost:
        case TBatchEnd::DescriptorLimit:
            Complain(StopLine(options, verdict));
            return kExitFailure;
        case TBatchEnd::SomeFailed:
            break;
    }
    // For example, 3 failures out of 1812 give "3 of 1812 folders could not be created".
    const long long failed = verdict.Failed;
    Complain(options.Remove
                 ? Formatted(ngettext("%lld of %lld folders could not be removed",
                                      "%lld of %lld folders could not be removed", total),
                             failed, total)
                 : Formatted(ngettext("%lld of %lld folders could not be created",
                                      "%lld of %lld folders could not be created", total),
                             failed, total));
    return kExitFailure;
}

}  // namespace

// The program itself, apart from the global entry point.
int Main(int argc, char** argv) {
    // Set before parsing, because ParseCommandLine already builds translated usage errors.
    UseUserLanguage();
    const TParseResult parsed = ParseCommandLine(argc, argv);
    switch (parsed.Outcome) {
        case TParseOutcome::Help:
            return PrintAnswer(HelpText() + "\n");
        case TParseOutcome::Version:
            return PrintAnswer(std::string("kazeruno-batch ") + kVersion + "\n");
        case TParseOutcome::UsageError:
            return ComplainOfUsage(parsed.Error);
        case TParseOutcome::Run:
            break;
    }
    const TCliOptions& options = parsed.Options;
    // The plan is made before anything is touched; its Refusal decides below whether the batch
    // runs at all.
    const TBatchPlan plan =
        PlanBatch(options.Request, options.Remove ? TBatchAction::Remove : TBatchAction::Create);
    TPathOutput output(STDOUT_FILENO);
    TProgressLine progress(STDERR_FILENO, FolderTotal(options.Request), ShowsProgress(options));
    // The reporter holds references to output and progress; both are declared first, so they
    // outlive it.
    TBatchReporter reporter(options, output, progress);
    // A refused batch is one line, nothing tried; a dry run still lists what a
    // usable target would get.
    if (plan.Refusal != TPlanRefusal::None &&
        !(options.DryRun && plan.Refusal == TPlanRefusal::Target))
        return Conclude(options, JudgeBatch(plan, {}), reporter);
    // Installed only once the batch will run; a refused batch ends above with default signal
    // handling.
    InstallInterruptionHandlers();
    const TBatchSummary run = RunBatch(options, reporter);
    // Finish writes the last grouped line and takes the progress line away before Flush sends the
    // remaining paths. After that, output.Error() covers the last write.
    reporter.Finish();
    output.Flush();
    // A closed reader of standard output ends the program through EndByClosedPipe, before any
    // verdict line.
    if (output.Error() == EPIPE)
        return EndByClosedPipe();
    // The noted signal and the output's error go to JudgeBatch together with the run's summary.
    return Conclude(options, JudgeBatch(plan, run, {InterruptingSignal(), output.Error()}),
                    reporter);
}

}  // namespace kazeruno

int main(int argc, char** argv) {
    return kazeruno::Main(argc, argv);
}
