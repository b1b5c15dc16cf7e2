#pragma once

#include <string>

namespace kazeruno {

// Why folders cannot be made (or removed) in folder: 0 when it is a folder this
// process may write to and search, else the errno that says why (ENOENT,
// ENOTDIR, EACCES, EROFS …). Looks, changes nothing.
int TargetFolderError(const std::string& folder);

}  // namespace kazeruno
