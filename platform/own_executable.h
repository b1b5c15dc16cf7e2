#pragma once

#include <string>

namespace kazeruno {

// The running program's own file, symbolic links resolved, as the kernel names
// it (an executable replaced on disk ends in " (deleted)"). Raises
// ESystemError("read link", "/proc/self/exe", errno) when the system cannot tell.
std::string OwnExecutablePath();

}  // namespace kazeruno
