#include "cli/complain.h"

#include <unistd.h>

#include <string>

#include "platform/program_name.h"
#include "platform/write_all.h"

namespace kazeruno {

void Complain(std::string_view text) {
    std::string line(ProgramName());
    line.append(": ").append(text).push_back('\n');
    // One write for the whole line, so that lines of other writers cannot cut into it.
    WriteAll(STDERR_FILENO, line);
}

}  // namespace kazeruno
