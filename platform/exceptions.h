#pragma once

#include <exception>
#include <string>

namespace kazeruno {

// The program's failures. Each carries the exact text that the error display
// shows to the user; what() returns the same UTF-8 text.

// Base of every failure the program reports; holds the message shown to the user.
class Exception : public std::exception {
  public:
    explicit Exception(std::string message);
    // The text shown to the user, UTF-8.
    const std::string& Message() const noexcept { return m_message; }
    const char* what() const noexcept override { return m_message.c_str(); }

  private:
    std::string m_message;
};

// A text that does not read as an integer: "'<text>' は整数ではありません".
class EConvertError : public Exception {
  public:
    explicit EConvertError(const std::string& text);
    // The message for text, for a place that tells it before anything is raised.
    static std::string MessageFor(const std::string& text);
};

// A file that exists but cannot be opened for reading: "ファイル <path> は開けません".
class EFOpenError : public Exception {
  public:
    explicit EFOpenError(const std::string& path);
};

// A file that cannot be created or replaced: "ファイル <path> を作成できません".
class EFCreateError : public Exception {
  public:
    explicit EFCreateError(const std::string& path);
};

// Fewer bytes written than asked, as on a full disk: "ストリームへの書き込みエラー".
class EWriteError : public Exception {
  public:
    EWriteError();
};

}  // namespace kazeruno
