#include "cli/interruption.h"

#include <atomic>
#include <csignal>

namespace kazeruno {

namespace {

// Read by the pool's workers too; lock-free, so the handler may write it.
std::atomic<int> notedSignal = 0;
static_assert(std::atomic<int>::is_always_lock_free);

void NoteSignal(int signal) {
    notedSignal = signal;
}

}  // namespace

void InstallInterruptionHandlers() {
    struct sigaction action {};
    action.sa_handler = NoteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
}

int InterruptingSignal() {
    return notedSignal;
}

}  // namespace kazeruno
