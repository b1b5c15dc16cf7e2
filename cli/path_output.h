#pragma once

#include <string>
#include <string_view>

namespace kazeruno {

// Standard output for printed paths: buffered in large blocks for a pipe or a
// file, a line at a time for a terminal. Once a write fails nothing more is
// written; a closed pipe (EPIPE) is told apart so that the program can end quietly.
class TPathOutput {
  public:
    explicit TPathOutput(int fd);
    TPathOutput(const TPathOutput&) = delete;
    TPathOutput& operator=(const TPathOutput&) = delete;

    // Writes path and then end; false once the output has failed.
    bool Write(std::string_view path, char end);
    // Hands everything buffered to the system; false once the output has failed.
    bool Flush();
    // The errno of the failed write, or 0.
    int Error() const { return m_error; }
    bool IsTerminal() const { return m_terminal; }

  private:
    const int m_fd;
    const bool m_terminal;
    int m_error = 0;
    std::string m_buffer;
};

}  // namespace kazeruno
