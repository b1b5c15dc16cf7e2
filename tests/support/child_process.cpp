/*
 * Runs test code and reports what happened as text that tests can compare: Outcome names the
 * exception raised, CauseOf the system error nested in it, and InChild runs a body in a forked
 * child and brings its string back through a pipe. PrivateMounts belongs inside such a body, so
 * that the new mount namespace ends with the child.
 */
#include "tests/support/child_process.h"

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <exception>

#include "platform/system_error.h"
#include "platform/write_all.h"

namespace kazeruno {

// Only exceptions derived from std::exception become text; anything else reaches the caller.
std::string Outcome(const std::function<void()>& operation) {
    try {
        operation();
        return "ok";
    } catch (const EFOpenError& e) {
        return std::string("EFOpenError: ") + e.what();
    } catch (const EFCreateError& e) {
        return std::string("EFCreateError: ") + e.what();
    } catch (const EWriteError& e) {
        return std::string("EWriteError: ") + e.what();
    } catch (const std::exception& e) {
        return std::string("other exception: ") + e.what();
    }
}

std::string CauseOf(const std::function<void()>& operation) {
    try {
        operation();
        return "ok";
    } catch (const std::exception& e) {
        try {
            // Rethrows what e nests, if anything; with nothing nested the call returns and the
            // result is "no cause".
            std::rethrow_if_nested(e);
        } catch (const ESystemError& cause) {
            // Null for a code without a known name, which is shown as "?".
            const char* name = ::strerrorname_np(cause.Code());
            return cause.Operation() + " " + cause.Path() + ": " + (name ? name : "?");
        } catch (const std::exception& cause) {
            return std::string("cause: ") + cause.what();
        }
        return "no cause";
    }
}

std::string InChild(const std::function<std::string()>& body) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return "pipe failed";
    const pid_t pid = ::fork();
    if (pid < 0)
        return "fork failed";
    if (pid == 0) {
        ::close(pipeFds[0]);
        std::string result;
        try {
            result = body();
        } catch (const std::exception& e) {
            result = std::string("child raised: ") + e.what();
        }
        // The child's only way back to the parent; _exit then ends it without running atexit
        // handlers or destructors copied from the parent.
        WriteAll(pipeFds[1], result);
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string result;
    char buffer[512];
    ssize_t got;
    // End of file comes only once every write end is closed, which is why the parent closed its
    // own copy above.
    while ((got = ::read(pipeFds[0], buffer, sizeof buffer)) > 0)
        result.append(buffer, got);
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "child died: " + result;
    return result;
}

bool PrivateMounts() {
    return ::unshare(CLONE_NEWNS) == 0 &&
           ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

}  // namespace kazeruno
