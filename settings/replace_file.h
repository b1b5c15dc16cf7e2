#pragma once

#include <string>
#include <string_view>

namespace kazeruno {

// Gives the file at path exactly the content bytes, atomically: the new
// content goes into a new file in the same folder (unnamed until complete
// where the file system allows), reaches the disk and then takes the old
// file's place, so the old file stays whole until then and, unless the program
// ends in the moment between naming and renaming, nothing else is left in the
// folder. A new file left so is removed by a later call when its name proves
// it this program's (never a file of the user's, whatever its name); where the
// file system has neither unnamed files nor hard links, it stays. A symbolic link at path stays a
// link and its target is replaced; the old file's permission bits are kept.
// When the folder refuses new files for lack of rights (EACCES, EPERM) but the
// file itself may be written, it is emptied and written in place instead,
// under an exclusive lock; a failed write then leaves it cut short.
// Raises EFCreateError naming path when the file cannot be created or replaced
// (a folder or other non-file in its place, a read-only file, one the caller
// may not write, a folder that does not allow creating files) and EWriteError
// when the content cannot all be written or cannot be made to reach the disk
// (fsync); the old file is then untouched (when replaced). Either carries the
// ESystemError that says why (what, which path, errno) nested in it.
void ReplaceFile(const std::string& path, std::string_view content);

}  // namespace kazeruno
