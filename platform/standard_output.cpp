#include "platform/standard_output.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/complain.h"
#include "platform/exit_status.h"
#include "platform/system_error.h"
#include "platform/translation.h"
#include "platform/write_all.h"

namespace kazeruno {

int EndByClosedPipe() {
    std::signal(SIGPIPE, SIG_DFL);
    std::raise(SIGPIPE);
    return ExitStatusForSignal(SIGPIPE);
}

int PrintAnswer(std::string_view text) {
    // EPIPE rather than the signal, so that a SIGPIPE ignored by the caller
    // ends it the same way.
    std::signal(SIGPIPE, SIG_IGN);
    const int error = WriteAll(STDOUT_FILENO, text);
    if (error == 0)
        return 0;
    if (error == EPIPE)
        return EndByClosedPipe();
    Complain(Formatted(_("write error: %s"), SystemReason(error).c_str()));
    return kExitFailure;
}

}  // namespace kazeruno
