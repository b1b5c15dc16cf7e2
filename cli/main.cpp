// kazeruno-batch: the folder batch of the window program, from the command line.

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>
#include "platform/system_error.h"

#include "cli/batch_reporter.h"
#include "cli/interruption.h"
#include "cli/options.h"
#include "cli/path_output.h"
#include "cli/progress_line.h"
#include "cli/target_folder.h"
#include "core/batch_size.h"
#include "core/folder_batch.h"
#include "core/version.h"
#include "platform/complain.h"
#include "platform/exit_status.h"
#include "platform/quoted.h"
#include "platform/standard_output.h"
#include "platform/translation.h"

namespace kazeruno {
namespace {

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
    return false;
}

TBatchSummary RunBatch(const TCliOptions& options, TBatchReporter& reporter) {
    if (options.DryRun) {
        const TBatchOrder order = options.Remove ? TBatchOrder::Removal : TBatchOrder::Creation;
        return ListFolderBatch(options.Request, order, reporter);
    }
    return options.Remove ? RemoveFolderBatch(options.Request, &reporter)
                          : CreateFolderBatch(options.Request, &reporter);
}

// The one line that says why nothing can be done in the target, "" when it will do.
std::string TargetComplaint(const TCliOptions& options) {
    const int error = TargetFolderError(options.Request.TargetFolder);
    if (error == 0)
        return {};
    return Formatted(options.Remove ? _("cannot remove folders in %s: %s")
                                    : _("cannot create folders in %s: %s"),
                     Quoted(options.Request.TargetFolder).c_str(), SystemReason(error).c_str());
}

// The line that says why a batch ended before its end and how many of its
// folders were not made (or removed).
std::string StopLine(const TCliOptions& options, const TBatchSummary& summary) {
    const long long total = FolderTotal(options.Request);
    const long long notDone = options.Remove ? total - summary.Removed - summary.AlreadyAbsent
                                             : total - summary.Created - summary.AlreadyPresent;
    if (summary.FileSystemFull && summary.EndingError == EDQUOT)
        return Formatted(
            ngettext("stopped: the disk quota is exceeded; %lld of %lld folders were not created",
                     "stopped: the disk quota is exceeded; %lld of %lld folders were not created",
                     total),
            notDone, total);
    if (summary.FileSystemFull)
        return Formatted(
            ngettext("stopped: the file system is full; %lld of %lld folders were not created",
                     "stopped: the file system is full; %lld of %lld folders were not created",
                     total),
            notDone, total);
    const std::string target = Quoted(options.Request.TargetFolder);
    const std::string reason = SystemReason(summary.EndingError);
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

// The exit status, and the last line on standard error, after a batch.
int Conclude(const TCliOptions& options, const TBatchSummary& summary, std::int64_t done,
             int outputError, const std::string& targetComplaint) {
    if (outputError == EPIPE)
        return EndByClosedPipe();
    // English keeps "folders" for a total of one too: scripts read these lines.
    const long long total = FolderTotal(options.Request);
    if (const int signal = InterruptingSignal(); signal != 0) {
        Complain(Formatted(ngettext("interrupted after %lld of %lld folders",
                                    "interrupted after %lld of %lld folders", total),
                           static_cast<long long>(done), total));
        return ExitStatusForSignal(signal);
    }
    if (outputError != 0) {
        if (summary.Stopped && done < total) {
            // The output gave way before the batch's end: say what was left undone.
            Complain(Formatted(
                ngettext("stopped: write error: %s; %lld of %lld folders were not attempted",
                         "stopped: write error: %s; %lld of %lld folders were not attempted",
                         total),
                SystemReason(outputError).c_str(), total - static_cast<long long>(done), total));
        } else {
            Complain(Formatted(_("write error: %s"), SystemReason(outputError).c_str()));
        }
        return kExitFailure;
    }
    if (!targetComplaint.empty()) {
        Complain(targetComplaint);
        return kExitFailure;
    }
    if (summary.FileSystemFull || summary.TargetLost) {
        Complain(StopLine(options, summary));
        return kExitFailure;
    }
    if (summary.Failed > 0) {
        const long long failed = summary.Failed;
        Complain(options.Remove
                     ? Formatted(ngettext("%lld of %lld folders could not be removed",
                                          "%lld of %lld folders could not be removed", total),
                                 failed, total)
                     : Formatted(ngettext("%lld of %lld folders could not be created",
                                          "%lld of %lld folders could not be created", total),
                                 failed, total));
        return kExitFailure;
    }
    return 0;
}

}  // namespace

// The program itself, apart from the global entry point.
int Main(int argc, char** argv) {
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
    // A wrong target would fail every folder, one line each: one line says it all.
    const std::string targetComplaint = TargetComplaint(options);
    if (!targetComplaint.empty() && !options.DryRun) {
        Complain(targetComplaint);
        return kExitFailure;
    }
    InstallInterruptionHandlers();
    TPathOutput output(STDOUT_FILENO);
    TProgressLine progress(STDERR_FILENO, FolderTotal(options.Request), ShowsProgress(options));
    TBatchReporter reporter(options, output, progress);
    // A name the file system cannot take would fail in every parent: one line, nothing tried.
    if (const std::string tooLong = FirstNameTooLong(options.Request); !tooLong.empty()) {
        reporter.ReportFailure({tooLong, false, TFolderOutcome::Failed, ENAMETOOLONG});
        return kExitFailure;
    }
    const TBatchSummary summary = RunBatch(options, reporter);
    reporter.Finish();
    output.Flush();
    return Conclude(options, summary, reporter.Done(), output.Error(), targetComplaint);
}

}  // namespace kazeruno

int main(int argc, char** argv) {
    return kazeruno::Main(argc, argv);
}
