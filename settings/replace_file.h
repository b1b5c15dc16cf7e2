#pragma once

#include <string>
#include <string_view>

namespace kazeruno {

// Gives the file at path exactly the content bytes, atomically: the new
// content goes into a temporary file in the same folder, reaches the disk and
// then takes the old file's place, so the old file stays whole until then and
// no temporary file outlives the call. A symbolic link at path stays a link
// and its target is replaced; the old file's permission bits are kept.
// Raises EFCreateError naming path when the file cannot be created or
// replaced (a folder or other non-file in its place, a read-only file, one
// the caller may not write, a folder that does not allow creating files) and
// EWriteError when the content cannot all be written; the old file is then
// untouched.
void ReplaceFile(const std::string& path, std::string_view content);

}  // namespace kazeruno
