/*
 * Builds the argument list handed to Qt, and works out which displays Qt would open. The
 * constructor copies argv, appends "-platform xcb;wayland" when PrefersX11 holds, and ends the
 * list with a null pointer. QtOptionValue walks argv with FindQtOption, so an option's value is
 * never read as an option itself. DisplaysToTry uses it to read -platform and -display, and the
 * two tables back the lookups and span accessors.
 */
#include "vcl/application_arguments.h"

#include <cstdlib>
#include <optional>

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

// Only these take the joined form: "-platform=xcb" matches neither table, since FindQtOption
// compares whole words.
constexpr std::string_view kQtJoinedOptions[] = {"-style=", "-stylesheet=", "-qmljsdebugger="};

// Null and empty count alike, so an exported but empty variable is treated as unset.
bool Named(const char* value) {
    return value && *value;
}

// The value of Qt's option name (one dash or two) in the command line, if given.
std::optional<std::string_view> QtOptionValue(int argc, char** argv, std::string_view name) {
    // Starts at 1 to skip the program's name. For "prog -title -platform", "-title" takes
    // "-platform" as its value, so the result is nullopt.
    for (int i = 1; i < argc; ++i) {
        const TQtOption* option = FindQtOption(argv[i]);
        // An option that ends argv yields "" rather than nullopt: "prog -platform" still counts as
        // choosing a platform.
        if (option && option->Name == name)
            return i + 1 < argc ? argv[i + 1] : "";
        if (option && option->TakesValue)
            ++i;
    }
    return std::nullopt;
}

bool HasPlatformArgument(int argc, char** argv) {
    return QtOptionValue(argc, argv, "-platform").has_value();
}

// Unset and empty both give "", which DisplaysToTry treats the same way.
std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

bool PrefersX11(const char* qpaPlatform, const char* waylandDisplay, const char* display,
                bool platformArgument) {
    // Example: WAYLAND_DISPLAY=wayland-0, DISPLAY=:0, QT_QPA_PLATFORM empty and no argument gives
    // true.
    return !Named(qpaPlatform) && !platformArgument && Named(waylandDisplay) && Named(display);
}

TApplicationArguments::TApplicationArguments(int argc, char** argv) : m_values(argv, argv + argc) {
    if (PrefersX11(std::getenv("QT_QPA_PLATFORM"), std::getenv("WAYLAND_DISPLAY"),
                   std::getenv("DISPLAY"), HasPlatformArgument(argc, argv))) {
        m_values.push_back(kPlatformOption);
        m_values.push_back(kX11ThenWayland);
    }
    // Taken before the terminating null is pushed. For "prog" with X preferred, there are four
    // entries and the count is 3.
    m_count = static_cast<int>(m_values.size());
    m_values.push_back(nullptr);
}

TDisplayEnvironment TDisplayEnvironment::Current() {
    return {Variable("QT_QPA_PLATFORM"), Variable("DISPLAY"), Variable("WAYLAND_DISPLAY"),
            Variable("XDG_SESSION_TYPE")};
}

std::optional<std::vector<TDisplayName>> DisplaysToTry(int argc, char** argv,
                                                       const TDisplayEnvironment& environment) {
    // As Qt chooses: the argument first, then the variable, then its default,
    // which is Wayland in a Wayland session or where one is named, and X.
    std::string_view platforms = environment.QpaPlatform;
    // An argument, even an empty one, replaces the variable. An empty value falls back to the
    // defaults below.
    if (const auto argument = QtOptionValue(argc, argv, "-platform"))
        platforms = *argument;
    // With no platform named, X is always tried, and Wayland only when a display or session is
    // present.
    bool x11 = platforms.empty();
    bool wayland = platforms.empty() &&
                   (!environment.WaylandDisplay.empty() || environment.SessionType == "wayland");
    // "wayland;xcb", "xcb:option=value": a list, each platform with its options.
    while (!platforms.empty()) {
        // For "wayland;xcb:x=1", the first entry sets wayland and the second sets x11. Empty
        // entries between semicolons are passed over.
        const std::size_t end = platforms.find(';');
        const std::string_view entry = platforms.substr(0, end);
        const std::string_view plugin = entry.substr(0, entry.find(':'));
        if (plugin == "xcb")
            x11 = true;
        else if (plugin.starts_with("wayland"))
            wayland = true;
        else if (!plugin.empty())
            return std::nullopt;  // Qt may open this one without any display
        // Without another ';' this was the last entry, and the loop ends.
        platforms = end == std::string_view::npos ? std::string_view() : platforms.substr(end + 1);
    }
    std::vector<TDisplayName> displays;
    if (wayland) {
        // Unnamed, a Wayland client looks for the compositor's default socket.
        if (environment.WaylandDisplay.empty())
            displays.push_back({"wayland-0", "", true});
        else
            displays.push_back({environment.WaylandDisplay, "WAYLAND_DISPLAY", true});
    }
    // The -display argument wins over DISPLAY; with neither, no X entry is added, so the list may
    // end up empty.
    if (x11) {
        if (const auto argument = QtOptionValue(argc, argv, "-display"))
            displays.push_back({std::string(*argument), "-display", false});
        else if (!environment.Display.empty())
            displays.push_back({environment.Display, "DISPLAY", false});
    }
    return displays;
}

std::span<const TQtOption> QtOptions() {
    return kQtOptions;
}

std::span<const std::string_view> QtJoinedOptions() {
    return kQtJoinedOptions;
}

// "--platform" loses one dash; a single-dash word is compared unchanged.
const TQtOption* FindQtOption(std::string_view word) {
    if (word.starts_with("--"))
        word.remove_prefix(1);
    for (const TQtOption& option : kQtOptions)
        if (option.Name == word)
            return &option;
    return nullptr;
}

// For example, "--style=fusion" becomes "-style=fusion" and matches "-style=".
bool IsJoinedQtOption(std::string_view word) {
    if (word.starts_with("--"))
        word.remove_prefix(1);
    for (std::string_view prefix : kQtJoinedOptions)
        if (word.starts_with(prefix))
            return true;
    return false;
}

}  // namespace kazeruno::vcl
