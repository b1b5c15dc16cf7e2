#include "platform/program_name.h"

#include <cerrno>

namespace kazeruno {

std::string_view ProgramName() noexcept {
    // glibc's record of argv[0], set before main: right even in a message
    // written before the command line is read.
    return program_invocation_short_name;
}

}  // namespace kazeruno
