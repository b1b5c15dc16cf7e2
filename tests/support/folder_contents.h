#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kazeruno {

// What tests put into folders and read back from them.

// Every entry under root, as sorted relative paths; folders end in "/", links in "@".
std::vector<std::string> ListTree(const std::string& root);

// The names directly in folder, sorted: shows a left-over temporary file.
std::vector<std::string> NamesIn(const std::filesystem::path& folder);

// Creates an empty file at path; raises std::runtime_error when it cannot.
void MakeFile(const std::string& path);

// The whole content of the file at path ("" when it cannot be read).
std::string FileBytes(const std::filesystem::path& path);

// Replaces the content of the file at path, creating it when missing; raises
// std::runtime_error when it cannot.
void PutFileBytes(const std::filesystem::path& path, const std::string& bytes);

}  // namespace kazeruno
