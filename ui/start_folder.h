#pragma once

#include <string>

#include "platform/exceptions.h"

namespace kazeruno {

// A start folder that cannot be entered:
// "フォルダ「<path>」を開けません。" and, on a line of its own,
// "理由: <the system's reason>。".
class EStartFolderError : public Exception {
  public:
    EStartFolderError(const std::string& path, int error);
    const std::string& Path() const noexcept { return m_path; }
    int Error() const noexcept { return m_error; }

  private:
    std::string m_path;
    int m_error;
};

// Makes the FOLDER of the command line (a path or a file:// URI) the process's
// current directory, where the folder picker starts and the batch goes.
// Throws EStartFolderError, the current directory unchanged, when it cannot;
// the ESystemError of the failed call is nested in it.
void EnterStartFolder(const std::string& argument);

// The warning before the window opens in the current folder instead: the
// failure's message, then "現在のフォルダでウィンドウを開きます。".
std::string StartFolderWarning(const EStartFolderError& error);

}  // namespace kazeruno
