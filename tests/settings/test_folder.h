#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kazeruno {

// A fresh folder under the system's temporary folder, removed with all it
// holds when the object goes. Readable by everyone, so that a child process
// running as another user can reach the files the test puts there.
class TTestFolder {
  public:
    TTestFolder();
    TTestFolder(const TTestFolder&) = delete;
    TTestFolder& operator=(const TTestFolder&) = delete;
    ~TTestFolder();

    const std::filesystem::path& Path() const { return m_path; }
    // The full path of name inside the folder, as a native string.
    std::string operator/(const std::string& name) const { return (m_path / name).string(); }

  private:
    std::filesystem::path m_path;
};

// The names in folder, sorted: shows a left-over temporary file.
std::vector<std::string> NamesIn(const std::filesystem::path& folder);

// The whole content of the file at path ("" when it cannot be read).
std::string FileBytes(const std::filesystem::path& path);

// Replaces the content of the file at path, creating it when missing.
void PutFileBytes(const std::filesystem::path& path, const std::string& bytes);

}  // namespace kazeruno
