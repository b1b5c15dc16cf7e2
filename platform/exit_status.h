#pragma once

namespace kazeruno {

// The exit statuses both programs end with, as the GNU tools use them; their
// --help texts and manual pages list them.

// Something asked for was not done (a folder not made, output that failed).
inline constexpr int kExitFailure = 1;

// The command line was refused; nothing was done.
inline constexpr int kExitUsage = 2;

// The status of a program stopped by signal, as a shell reports one that died of it.
constexpr int ExitStatusForSignal(int signal) {
    return 128 + signal;
}

}  // namespace kazeruno
