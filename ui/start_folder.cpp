#include "ui/start_folder.h"

#include <unistd.h>

#include <cerrno>

#include "platform/system_error.h"
#include "ui/command_line.h"

namespace kazeruno {

// The reason reads in the user's language once the locale has been set.
EStartFolderError::EStartFolderError(const std::string& path, int error)
    : Exception("フォルダ「" + path + "」を開けません。\n理由: " + SystemReasonUtf8(error) + "。"),
      m_path(path),
      m_error(error) {}

void EnterStartFolder(const std::string& argument) {
    std::string path;
    if (!LocalPathOfArgument(argument, path))
        throw EStartFolderError(argument, EINVAL);
    if (::chdir(path.c_str()) != 0) {
        const int error = errno;
        RaiseWithCause(EStartFolderError(path, error),
                       ESystemError("change directory to", path, error));
    }
}

std::string StartFolderWarning(const EStartFolderError& error) {
    // The user is told what happens instead, not left to guess.
    return error.Message() + "\n現在のフォルダでウィンドウを開きます。";
}

}  // namespace kazeruno
