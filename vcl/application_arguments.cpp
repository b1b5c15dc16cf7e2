#include "vcl/application_arguments.h"

#include <cstdlib>
#include <cstring>

namespace kazeruno::vcl {

namespace {

// Qt may rewrite argv in place, so these cannot be string literals.
char kPlatformOption[] = "-platform";
char kX11ThenWayland[] = "xcb;wayland";

bool Named(const char* value) {
    return value && *value;
}

// Qt reads "-platform" and "--platform" alike.
bool HasPlatformArgument(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return true;
    return false;
}

}  // namespace

bool PrefersX11(const char* qpaPlatform, const char* waylandDisplay, const char* display,
                bool platformArgument) {
    return !Named(qpaPlatform) && !platformArgument && Named(waylandDisplay) && Named(display);
}

TApplicationArguments::TApplicationArguments(int argc, char** argv) : m_values(argv, argv + argc) {
    if (PrefersX11(std::getenv("QT_QPA_PLATFORM"), std::getenv("WAYLAND_DISPLAY"),
                   std::getenv("DISPLAY"), HasPlatformArgument(argc, argv))) {
        m_values.push_back(kPlatformOption);
        m_values.push_back(kX11ThenWayland);
    }
    m_count = static_cast<int>(m_values.size());
    m_values.push_back(nullptr);
}

}  // namespace kazeruno::vcl
