#include "platform/failure_report.h"

#include "platform/complain.h"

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

std::string DiagnosticText(const std::exception* failure) {
    std::string text = failure ? InnermostText(*failure) : std::string();
    return text.empty() ? ShownMessage(failure) : text;
}

void ReportToStandardError(const std::exception* failure) noexcept {
    try {
        // A log line is not worth more than one try: its failure is not reported.
        Complain(DiagnosticText(failure));
    } catch (...) {
        // Out of memory: the error display still tells the user.
    }
}

}  // namespace kazeruno
