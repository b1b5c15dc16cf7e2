#include "cli/interruption.h"

#include <csignal>

namespace kazeruno {

namespace {

volatile std::sig_atomic_t notedSignal = 0;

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
