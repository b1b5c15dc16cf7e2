#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "cli/options.h"
#include "cli/path_output.h"
#include "cli/progress_line.h"
#include "core/folder_batch.h"

namespace kazeruno {

// Turns the batch's reports into what the command prints: paths on standard
// output (a dry run's, or -v's), messages on standard error in the form of the
// GNU tools, and the progress line; and stops the batch on a signal or a
// closed output.
class TBatchReporter : public TBatchObserver {
  public:
    TBatchReporter(const TCliOptions& options, TPathOutput& output, TProgressLine& progress);

    bool OnFolder(const TFolderReport& report) override;
    // False once a signal asked to stop; safe from any thread.
    bool MayGoOn() const override;
    // Ends the report: the last grouped line, the progress line taken away.
    void Finish();
    // Says on standard error that the folder of report could not be made (or
    // removed), and why. Children that fail with their parent, or for a cause
    // they share (SharedCause), make one line together.
    void ReportFailure(const TFolderReport& report);
    // Folders reported so far.
    std::int64_t Done() const { return m_done; }

  private:
    std::string_view Shown(std::string_view path) const;
    bool JoinsGroup(const TFolderReport& report) const;
    void SayFailure(std::string_view shownPath, int error);
    void FlushGroup();

    const TCliOptions& m_options;
    TPathOutput& m_output;
    TProgressLine& m_progress;
    const std::size_t m_hiddenPrefix;  // "./" when no TARGET was given
    const char m_end;
    std::int64_t m_done = 0;
    std::string m_failedParent;  // a parent that could not be made, "" when none
    std::string m_firstChild;    // a child that failed, its line held back, "" when none
    int m_firstChildError = 0;
    std::int64_t m_groupFailures = 0;  // children that failed with m_failedParent or m_firstChild
};

}  // namespace kazeruno
