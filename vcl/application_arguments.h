#pragma once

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

}  // namespace kazeruno::vcl
