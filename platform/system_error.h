#pragma once

#include <exception>
#include <string>
#include <system_error>
#include <utility>

namespace kazeruno {

// A system call on a file or folder that failed: what was being done, to which
// path, and the errno it gave. The user is shown the program's own message
// (EFCreateError, say), which carries this as its nested cause
// (std::throw_with_nested); the diagnostic line tells this one.
class ESystemError : public std::system_error {
  public:
    // what(): "cannot <operation> '<path>': <reason>", all in English: the
    // reason as strerror gives it in the C locale, whatever the user's.
    ESystemError(std::string operation, std::string path, int code);

    // What was being done, as a verb phrase ("replace", "create directory").
    const std::string& Operation() const noexcept { return m_operation; }
    // The file or folder it was done to.
    const std::string& Path() const noexcept { return m_path; }
    // The errno value.
    int Code() const noexcept { return code().value(); }
    const char* what() const noexcept override { return m_message.c_str(); }

  private:
    std::string m_operation;
    std::string m_path;
    std::string m_message;
};

// The system's reason for errno value code, in the user's language (strerror
// in the locale of the process) and the locale's character set, for every
// text on the terminal that tells a reason.
std::string SystemReason(int code);

// The same reason as UTF-8, whatever the locale's character set: for the windows.
std::string SystemReasonUtf8(int code);

// Raises shown with cause nested in it, as std::throw_with_nested does in a
// handler that caught cause.
template <class TShown, class TCause>
[[noreturn]] void RaiseWithCause(TShown shown, TCause cause) {
    try {
        throw std::move(cause);
    } catch (...) {
        std::throw_with_nested(std::move(shown));
    }
}

}  // namespace kazeruno
