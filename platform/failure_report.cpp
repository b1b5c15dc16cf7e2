#include "platform/failure_report.h"

#include <unistd.h>

#include <cerrno>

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
        const std::string line = DiagnosticLine(program, failure) + "\n";
        std::string_view rest = line;
        while (!rest.empty()) {
            const ssize_t put = ::write(STDERR_FILENO, rest.data(), rest.size());
            if (put < 0 && errno == EINTR)
                continue;
            if (put <= 0)
                return;
            rest.remove_prefix(static_cast<std::size_t>(put));
        }
    } catch (...) {
        // Out of memory: the error display still tells the user.
    }
}

}  // namespace kazeruno
