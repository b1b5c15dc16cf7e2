#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kazeruno::vcl {

// The command line handed to Qt: the program's own, plus the choice of the X
// platform where a Wayland session also offers an X server (XWayland) and the
// user chose no platform, so that windows keep their designed places. Should
// the X server not answer, Qt falls back to Wayland.
class TApplicationArguments {
  public:
    TApplicationArguments(int argc, char** argv);
    TApplicationArguments(const TApplicationArguments&) = delete;
    TApplicationArguments& operator=(const TApplicationArguments&) = delete;

    // For QApplication, which keeps both and removes the arguments it reads.
    int& Count() { return m_count; }
    char** Values() { return m_values.data(); }

  private:
    std::vector<char*> m_values;
    int m_count = 0;
};

// Whether to run through X: a Wayland and an X display both named, and no
// platform chosen by QT_QPA_PLATFORM (set and not empty) or by an argument.
bool PrefersX11(const char* qpaPlatform, const char* waylandDisplay, const char* display,
                bool platformArgument);

// What names the display Qt opens, read from the environment before Qt starts.
struct TDisplayEnvironment {
    std::string QpaPlatform;     // QT_QPA_PLATFORM
    std::string Display;         // DISPLAY
    std::string WaylandDisplay;  // WAYLAND_DISPLAY
    std::string SessionType;     // XDG_SESSION_TYPE
    // The process's own environment.
    static TDisplayEnvironment Current();
};

// A display Qt would try to open.
struct TDisplayName {
    std::string Name;     // ":0", "wayland-1", a socket's path
    std::string NamedBy;  // "DISPLAY", "WAYLAND_DISPLAY", "-display"; "" for Wayland's default
    bool Wayland = false;
};

// The displays Qt would try for this command line (the program's name first)
// and environment, Wayland before X as Qt tries them; empty when it would try
// none, since none is named; nothing when the platform chosen (offscreen,
// minimal, vnc …) opens neither.
std::optional<std::vector<TDisplayName>> DisplaysToTry(int argc, char** argv,
                                                       const TDisplayEnvironment& environment);

// An option that Qt itself takes out of the command line (QGuiApplication,
// QApplication and the X platform), so that its value is not taken for the
// program's own argument nor it for an unknown option.
struct TQtOption {
    std::string_view Name;  // "-platform"; Qt reads "--platform" as well
    bool TakesValue;        // the next word is its value
};

// Every option Qt takes out of the command line.
std::span<const TQtOption> QtOptions();

// The prefixes of Qt's options that also come as "-name=value" in one word.
std::span<const std::string_view> QtJoinedOptions();

// The option word names (with one dash or two); nullptr when it is none of Qt's.
const TQtOption* FindQtOption(std::string_view word);

// Whether word is one of Qt's options in its "-name=value" form (one dash or two).
bool IsJoinedQtOption(std::string_view word);

}  // namespace kazeruno::vcl
