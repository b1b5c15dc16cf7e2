#pragma once

#include <string>

namespace kazeruno {

// The whole content of the file at path, bytes as they are. Nothing at the
// path, or a folder there, gives "". Raises EFOpenError naming path when the
// file exists but cannot be read, also while another program holds an
// exclusive lock on it (flock) because it is writing it; the ESystemError
// that says why (open, lock or read; the path; errno) is nested in it.
std::string ReadWholeFile(const std::string& path);

}  // namespace kazeruno
