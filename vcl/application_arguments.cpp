#include "vcl/application_arguments.h"

#include <cstdlib>

namespace kazeruno::vcl {

namespace {

// Qt may rewrite argv in place, so these cannot be string literals.
char kPlatformOption[] = "-platform";
char kX11ThenWayland[] = "xcb;wayland";

constexpr TQtOption kQtOptions[] = {
    {"-platform", true},
    {"-platformpluginpath", true},
    {"-platformtheme", true},
    {"-plugin", true},
    {"-qwindowgeometry", true},
    {"-geometry", true},
    {"-qwindowtitle", true},
    {"-title", true},
    {"-qwindowicon", true},
    {"-icon", true},
    {"-session", true},
    {"-style", true},
    {"-stylesheet", true},
    {"-display", true},
    {"-name", true},
    {"-visual", true},
    {"-reverse", false},
    {"-widgetcount", false},
    {"-nograb", false},
    {"-dograb", false},
    {"-testability", false},
    {"-qmljsdebugger", true},
};

constexpr std::string_view kQtJoinedOptions[] = {"-style=", "-stylesheet=", "-qmljsdebugger="};

bool Named(const char* value) {
    return value && *value;
}

bool HasPlatformArgument(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (const TQtOption* option = FindQtOption(argv[i]); option && option->Name == "-platform")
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

std::span<const TQtOption> QtOptions() {
    return kQtOptions;
}

std::span<const std::string_view> QtJoinedOptions() {
    return kQtJoinedOptions;
}

const TQtOption* FindQtOption(std::string_view word) {
    if (word.starts_with("--"))
        word.remove_prefix(1);
    for (const TQtOption& option : kQtOptions)
        if (option.Name == word)
            return &option;
    return nullptr;
}

bool IsJoinedQtOption(std::string_view word) {
    if (word.starts_with("--"))
        word.remove_prefix(1);
    for (std::string_view prefix : kQtJoinedOptions)
        if (word.starts_with(prefix))
            return true;
    return false;
}

}  // namespace kazeruno::vcl
