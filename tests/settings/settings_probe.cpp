#include <cstdio>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "settings/auto_close.h"
#include "tests/support/child_process.h"

using namespace kazeruno;

// One start ("load PATH") or one close ("save-on PATH", "save-off PATH") of the
// program on the settings file at PATH, as a process of its own, so that a test
// can watch or fail its system calls from outside (strace). Prints what the
// caller got and the cause nested in it: "ok | ok", or "EWriteError: … | write
// PATH: EIO"; a start first prints the option it showed.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: settings_probe load|save-on|save-off PATH\n", stderr);
        return 2;
    }
    const std::string_view action = argv[1];
    const std::string path = argv[2];
    std::function<void()> operation;
    if (action == "load") {
        operation = [&] {
            LoadAutoCloseFrom(path, [](bool on) { std::printf("%s | ", on ? "on" : "off"); });
        };
    } else if (action == "save-on" || action == "save-off") {
        operation = [&] { SaveAutoCloseTo(path, action == "save-on"); };
    } else {
        std::fputs("settings_probe: unknown action\n", stderr);
        return 2;
    }
    // Run once; both descriptions read the same failure.
    std::exception_ptr raised;
    try {
        operation();
    } catch (...) {
        raised = std::current_exception();
    }
    const auto again = [&] {
        if (raised)
            std::rethrow_exception(raised);
    };
    std::printf("%s | %s\n", Outcome(again).c_str(), CauseOf(again).c_str());
    return 0;
}
