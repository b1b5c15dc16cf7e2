#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

#include "platform/system_error.h"

namespace kazeruno::vcl {

// Reading folders for the folder picker, synchronously: the answer is complete
// when the call returns. Paths and names are the bytes the system gives, so a
// name that is not UTF-8 is still opened exactly; only its shown text differs.

// The names of folder's subfolders (symbolic links to folders included), without
// hidden (dot) folders, sorted by their shown text without regard to letter
// case; none when reading folder is not permitted; raises RaiseIoError's
// Exception on any other failure (a folder that does not exist, say).
QByteArrayList ListSubfolders(const QByteArray& folder);

// The process's current directory as an absolute path; when it has been deleted,
// the path it had. Empty when the system cannot tell.
QByteArray CurrentDirectory();

// child inside folder: "/" + child for the root, folder + "/" + child elsewhere.
QByteArray JoinPath(const QByteArray& folder, const QByteArray& child);

// The folders from "/" down to folder (an absolute path), folder included.
QByteArrayList FolderChain(const QByteArray& folder);

// path without doubled slashes, "." and resolvable ".." parts, and without a
// trailing "/" (the root stays "/"); nothing is looked up on the disk.
QByteArray CleanPath(const QByteArray& path);

// How a name or path reads on screen: UTF-8, with a replacement character
// for each byte that is not.
QString ShownText(const QByteArray& bytes);

// The message of a failed file-system call: "I/O エラー (<code>)", then the
// system's reason in the user's language on a line of its own.
QString IoErrorMessage(int code);

// Raises Exception(IoErrorMessage(cause's errno)) with cause nested in it.
[[noreturn]] void RaiseIoError(const ESystemError& cause);

}  // namespace kazeruno::vcl
