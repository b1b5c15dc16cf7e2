#include "platform/complain.h"

#include <unistd.h>

#include "platform/exit_status.h"
#include "platform/program_name.h"
#include "platform/translation.h"
#include "platform/write_all.h"

namespace kazeruno {

std::string ComplaintLine(std::string_view text) {
    std::string line(ProgramName());
    line.append(": ").append(text).push_back('\n');
    return line;
}

void Complain(std::string_view text) noexcept {
    try {
        (void)WriteAll(STDERR_FILENO, ComplaintLine(text));
    } catch (...) {
        // Out of memory: there is nothing left to say it with.
    }
}

int ComplainOfUsage(std::string_view error) noexcept {
    try {
        // The name the user typed, so that the advice works as it stands.
        const std::string program(ProgramName());
        const std::string advice = Formatted(
            // TRANSLATORS: %s is the program's name, as the user started it.
            _("Try '%s --help' for more information."), program.c_str());
        (void)WriteAll(STDERR_FILENO, ComplaintLine(error) + advice + "\n");
    } catch (...) {
        // Out of memory: the exit status still tells of the refusal.
    }
    return kExitUsage;
}

}  // namespace kazeruno
