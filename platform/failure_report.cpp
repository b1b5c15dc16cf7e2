#include "platform/failure_report.h"

#include <unistd.h>

#include "platform/write_all.h"

namespace kazeruno {

namespace {

// Said when a failure brings no text of its own, so that the box is never empty.
constexpr char kUnexplainedFailure[] = "原因不明のエラーが発生しました";

std::string InnermostText(const std::exception& failure) {
    try {
        std::rethrow_if_nested(failure);
    } catch (const std::exception& cause) {
        const std::string text = InnermostText(cause);
        if (!text.empty())
            return text;
    } catch (...) {
        // A cause we cannot read: the failure's own text says more.
    }
    return failure.what();
}

}  // namespace

std::string ShownMessage(const std::exception* failure) {
    const char* text = failure ? failure->what() : nullptr;
    return text && *text ? text : kUnexplainedFailure;
}

std::string DiagnosticLine(std::string_view program, const std::exception* failure) {
    std::string text = failure ? InnermostText(*failure) : std::string();
    if (text.empty())
        text = ShownMessage(failure);
    std::string line(program);
    line += ": ";
    line += text;
    return line;
}

void ReportToStandardError(std::string_view program, const std::exception* failure) noexcept {
    try {
        // A log line is not worth more than one try: its failure is not reported.
        (void)WriteAll(STDERR_FILENO, DiagnosticLine(program, failure) + "\n");
    } catch (...) {
        // Out of memory: the error display still tells the user.
    }
}

}  // namespace kazeruno
