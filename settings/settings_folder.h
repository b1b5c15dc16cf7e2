#pragma once

#include <string>

namespace kazeruno {

// Makes the folder that holds the file at path, and any missing folder above
// it, each readable by its owner only (mode 0700 before umask), as a
// per-user configuration folder should be. Done when the folder exists
// afterwards, also when it existed before or is a link to a folder. Raises
// ESystemError ("create directory", the folder that could not be made, errno;
// ENOTDIR when something else stands in its place).
void MakeSettingsFolder(const std::string& path);

}  // namespace kazeruno
