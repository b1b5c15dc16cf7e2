#pragma once

#include <dirent.h>

#include <memory>

namespace kazeruno {

// Closes a directory stream; the deleter of TUniqueDir.
struct TDirCloser {
    void operator()(DIR* dir) const noexcept { ::closedir(dir); }
};

// Owns one open directory stream (opendir) and closes it on destruction; empty
// when opendir failed, errno then telling why.
using TUniqueDir = std::unique_ptr<DIR, TDirCloser>;

}  // namespace kazeruno
