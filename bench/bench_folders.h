#pragma once

#include <string>

namespace kazeruno {

// A scratch folder of the benchmark on one file system, removed with its contents at the end.
class TBenchFolder {
  public:
    // Makes a fresh folder under base ("/dev/shm", "/tmp").
    explicit TBenchFolder(const std::string& base);
    TBenchFolder(const TBenchFolder&) = delete;
    TBenchFolder& operator=(const TBenchFolder&) = delete;
    ~TBenchFolder();

    const std::string& Path() const { return m_path; }
    // The kind of file system, as the benchmark reports it ("tmpfs", "ext4", ...).
    std::string FileSystemKind() const;

  private:
    std::string m_path;
};

// Removes everything under folder, keeping folder itself.
void EmptyFolder(const std::string& folder);

// How many folders lie under folder, at any depth.
long long CountFolders(const std::string& folder);

}  // namespace kazeruno
