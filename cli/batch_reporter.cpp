#include "cli/batch_reporter.h"

#include <cstring>

#include "cli/complain.h"
#include "cli/interruption.h"
#include "platform/quoted.h"

namespace kazeruno {

namespace {

bool Printed(const TCliOptions& options, TFolderOutcome outcome) {
    if (options.DryRun)
        return true;
    if (!options.Verbose)
        return false;
    return outcome == (options.Remove ? TFolderOutcome::Removed : TFolderOutcome::Created);
}

}  // namespace

TBatchReporter::TBatchReporter(const TCliOptions& options, TPathOutput& output,
                               TProgressLine& progress)
    : m_options(options),
      m_output(output),
      m_progress(progress),
      m_hiddenPrefix(options.TargetGiven ? 0 : 2),
      m_end(options.NulEnds ? '\0' : '\n') {}

bool TBatchReporter::OnFolder(const TFolderReport& report) {
    ++m_done;
    if (Printed(m_options, report.Outcome)) {
        if (m_output.IsTerminal())
            m_progress.Erase();
        m_output.Write(Shown(report.Path), m_end);
    }
    if (!report.IsChild && !m_failedParent.empty())
        FlushGroup();
    if (report.Outcome == TFolderOutcome::Failed)
        ReportFailure(report);
    m_progress.Advance(m_done);
    return InterruptingSignal() == 0 && m_output.Error() == 0;
}

void TBatchReporter::Finish() {
    FlushGroup();
    m_progress.Erase();
}

std::string_view TBatchReporter::Shown(std::string_view path) const {
    return path.substr(m_hiddenPrefix);
}

// Under a parent that could not be made, its children make one line together.
void TBatchReporter::ReportFailure(const TFolderReport& report) {
    if (report.IsChild && !m_failedParent.empty()) {
        ++m_groupFailures;
        return;
    }
    m_progress.Erase();
    m_output.Flush();  // keeps the order of a terminal's lines
    const char* verb = m_options.Remove ? "remove" : "create";
    Complain(std::string("cannot ") + verb + " folder " + Quoted(Shown(report.Path)) + ": " +
             std::strerror(report.Error));
    if (!report.IsChild && !m_options.Remove && m_options.Request.WithChildren)
        m_failedParent = Shown(report.Path);
}

void TBatchReporter::FlushGroup() {
    if (m_failedParent.empty())
        return;
    if (m_groupFailures > 0) {
        m_progress.Erase();
        Complain("the " + std::to_string(m_groupFailures) + " folders inside " +
                 Quoted(m_failedParent) + " were not created");
    }
    m_failedParent.clear();
    m_groupFailures = 0;
}

}  // namespace kazeruno
