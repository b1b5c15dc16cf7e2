#include "cli/batch_reporter.h"

#include "platform/system_error.h"

#include "cli/interruption.h"
#include "platform/complain.h"
#include "platform/quoted.h"
#include "platform/translation.h"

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
    // What prints or fails otherwise says the group's line first, so lines stay
    // in order; a sibling that was there already leaves the group open.
    if (!JoinsGroup(report) && (report.Outcome == TFolderOutcome::Failed || !report.IsChild ||
                                Printed(m_options, report.Outcome)))
        FlushGroup();
    if (Printed(m_options, report.Outcome)) {
        if (m_output.IsTerminal())
            m_progress.Erase();
        m_output.Write(Shown(report.Path), m_end);
    }
    if (report.Outcome == TFolderOutcome::Failed)
        ReportFailure(report);
    m_progress.Advance(m_done);
    return InterruptingSignal() == 0 && m_output.Error() == 0;
}

bool TBatchReporter::MayGoOn() const {
    return InterruptingSignal() == 0;
}

void TBatchReporter::Finish() {
    FlushGroup();
    m_progress.Erase();
}

std::string_view TBatchReporter::Shown(std::string_view path) const {
    return path.substr(m_hiddenPrefix);
}

bool TBatchReporter::JoinsGroup(const TFolderReport& report) const {
    return report.Outcome == TFolderOutcome::Failed && report.IsChild && report.SharedCause &&
           !(m_failedParent.empty() && m_firstChild.empty());
}

void TBatchReporter::ReportFailure(const TFolderReport& report) {
    if (JoinsGroup(report)) {
        ++m_groupFailures;
        return;
    }
    FlushGroup();
    if (report.IsChild) {
        // Held back until the next report shows whether its siblings share the cause.
        m_firstChild = Shown(report.Path);
        m_firstChildError = report.Error;
        return;
    }
    SayFailure(Shown(report.Path), report.Error);
    if (!m_options.Remove && m_options.Request.WithChildren)
        m_failedParent = Shown(report.Path);
}

void TBatchReporter::SayFailure(std::string_view shownPath, int error) {
    m_progress.Erase();
    m_output.Flush();  // keeps the order of a terminal's lines
    const char* format =
        m_options.Remove ? _("cannot remove folder %s: %s") : _("cannot create folder %s: %s");
    // The system's reason in the user's language, as SystemReason gives it.
    Complain(Formatted(format, Quoted(shownPath).c_str(), SystemReason(error).c_str()));
}

void TBatchReporter::FlushGroup() {
    if (!m_failedParent.empty() && m_groupFailures > 0) {
        m_progress.Erase();
        // English keeps "folders" for one too: scripts read these lines.
        // TRANSLATORS: a count of child folders, then their parent's path in quotes.
        Complain(Formatted(ngettext("the %lld folders inside %s were not created",
                                    "the %lld folders inside %s were not created",
                                    static_cast<unsigned long>(m_groupFailures)),
                           static_cast<long long>(m_groupFailures),
                           Quoted(m_failedParent).c_str()));
    } else if (!m_firstChild.empty() && m_groupFailures == 0) {
        SayFailure(m_firstChild, m_firstChildError);
    } else if (!m_firstChild.empty()) {
        // Siblings failing alike: the parent is the cause, and one line names it.
        m_progress.Erase();
        m_output.Flush();
        const std::string_view parent =
            std::string_view(m_firstChild).substr(0, std::string_view(m_firstChild).rfind('/'));
        Complain(Formatted(m_options.Remove ? _("cannot remove folders in %s: %s")
                                            : _("cannot create folders in %s: %s"),
                           Quoted(parent).c_str(), SystemReason(m_firstChildError).c_str()));
    }
    m_failedParent.clear();
    m_firstChild.clear();
    m_groupFailures = 0;
}

}  // namespace kazeruno
