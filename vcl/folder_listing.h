#pragma once

#include <QString>
#include <QStringList>

#include "platform/system_error.h"

namespace kazeruno::vcl {

// Reading folders for the folder picker, synchronously: the answer is complete
// when the call returns.

// The names of folder's subfolders (symbolic links to folders included), without
// hidden (dot) folders, sorted without regard to letter case; none when reading
// folder is not permitted; raises Exception("I/O エラー (<errno>)") on any other
// failure (a folder that does not exist, say), with the ESystemError nested in it.
QStringList ListSubfolders(const QString& folder);

// The process's current directory as an absolute path; when it has been deleted,
// the path it had. Empty when the system cannot tell.
QString CurrentDirectory();

// child inside folder: "/" + child for the root, folder + "/" + child elsewhere.
QString JoinPath(const QString& folder, const QString& child);

// The folders from "/" down to folder (an absolute path), folder included.
QStringList FolderChain(const QString& folder);

// The message of a failed file-system call: "I/O エラー (<code>)".
QString IoErrorMessage(int code);

// Raises Exception(IoErrorMessage(cause's errno)) with cause nested in it.
[[noreturn]] void RaiseIoError(const ESystemError& cause);

}  // namespace kazeruno::vcl
