#include "ui/start_folder.h"

#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "ui/command_line.h"

namespace kazeruno {

// The reason comes from strerror, so it reads in the user's language once Qt
// has set the locale.
EStartFolderError::EStartFolderError(const std::string& path, int error)
    : Exception("フォルダ「" + path +
                "」を開けません。理由: " + std::generic_category().message(error)),
      m_path(path),
      m_error(error) {}

void EnterStartFolder(const std::string& argument) {
    std::string path;
    if (!LocalPathOfArgument(argument, path))
        throw EStartFolderError(argument, EINVAL);
    if (::chdir(path.c_str()) != 0)
        throw EStartFolderError(path, errno);
}

std::string StartFolderWarning(const EStartFolderError& error) {
    // The user is told what happens instead, not left to guess.
    return error.Message() + "\n現在のフォルダでウィンドウを開きます。";
}

}  // namespace kazeruno
