#pragma once

#include <QString>
#include <QStringList>

// Reading folders for the folder picker, synchronously: the answer is complete
// when the call returns.

// The names of folder's subfolders (symbolic links to folders included), without
// hidden (dot) folders, sorted without regard to letter case; raises
// Exception("I/O エラー (<errno>)") when folder cannot be read.
QStringList ListSubfolders(const QString& folder);

// child inside folder: "/" + child for the root, folder + "/" + child elsewhere.
QString JoinPath(const QString& folder, const QString& child);

// The folders from "/" down to folder (an absolute path), folder included.
QStringList FolderChain(const QString& folder);

// The message of a failed file-system call: "I/O エラー (<code>)".
QString IoErrorMessage(int code);
