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
    // Ends the report: the last grouped line, the progress line taken away.
    void Finish();
    // Says on standard error that the folder of report could not be made (or
    // removed), and why; the children that follow it under a parent, in one line.
    void ReportFailure(const TFolderReport& report);
    // Folders reported so far.
    std::int64_t Done() const { return m_done; }

  private:
    std::string_view Shown(std::string_view path) const;
    void FlushGroup();

    const TCliOptions& m_options;
    TPathOutput& m_output;
    TProgressLine& m_progress;
    const std::size_t m_hiddenPrefix;  // "./" when no TARGET was given
    const char m_end;
    std::int64_t m_done = 0;
    std::string m_failedParent;  // a parent that could not be made, "" when none
    std::int64_t m_groupFailures = 0;
};

}  // namespace kazeruno
