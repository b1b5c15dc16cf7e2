#include "vcl/dispatch.h"

#include "platform/failure_report.h"
#include "vcl/message_box.h"

namespace kazeruno::vcl {

namespace {

// Shown to the user, and told once on standard error for the session's log
// under the name the program was started by.
void Report(const std::exception* failure) noexcept {
    ReportToStandardError(failure);
    try {
        ShowErrorDisplay(ShownMessage(failure));
    } catch (...) {
        // Out of memory while reporting: there is nothing left to tell the user with.
    }
}

}  // namespace

bool Dispatch(const std::function<void()>& handler) noexcept {
    if (!handler)
        return true;
    try {
        handler();
        return true;
    } catch (const std::exception& e) {
        // The program's own exceptions included: their what() is their message.
        Report(&e);
    } catch (...) {
        // Not ours and without a message; still never let it reach Qt.
        Report(nullptr);
    }
    return false;
}

}  // namespace kazeruno::vcl
