#pragma once

#include <string>

namespace kazeruno {

// Paths as the system gives them: bytes, never decoded.

// True when path names a folder, or a symbolic link to one.
bool IsFolder(const std::string& path);

// The folder part of path, up to and including its last "/"; "" when it has none.
std::string FolderOf(const std::string& path);

}  // namespace kazeruno
