#pragma once

#include <string>

namespace kazeruno {

// Makes the folder that holds the file at path, and any missing folder above
// it, each readable by its owner only (mode 0700 before umask), as a
// per-user configuration folder should be. True when the folder exists
// afterwards, also when it existed before or is a link to a folder; false
// when something else stands in its place or a folder cannot be made.
bool MakeFoldersAbove(const std::string& path);

}  // namespace kazeruno
