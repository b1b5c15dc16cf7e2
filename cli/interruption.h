#pragma once

namespace kazeruno {

// SIGINT, SIGTERM and SIGHUP only raise a flag; the batch looks at it after each folder.

// Installs the handlers (without SA_RESTART, so a blocked write gives way) and
// ignores SIGPIPE, so that a closed output shows as EPIPE.
void InstallInterruptionHandlers();

// The signal that asked to stop, or 0.
int InterruptingSignal();

}  // namespace kazeruno
