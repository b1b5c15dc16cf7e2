#pragma once

#include <string>
#include <vector>

namespace kazeruno {

// A fresh folder under $TMPDIR (or /tmp), removed with everything in it when
// the object goes.
class TTempFolder {
  public:
    TTempFolder();
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;
    ~TTempFolder();

    // The folder's absolute path, without a trailing "/".
    const std::string& Path() const { return m_path; }

    // path/relative.
    std::string operator/(const std::string& relative) const { return m_path + "/" + relative; }

  private:
    std::string m_path;
};

// Every entry under root, as sorted relative paths; folders end in "/", links in "@".
std::vector<std::string> ListTree(const std::string& root);

// Creates an empty file at path; fails the test when it cannot.
void MakeFile(const std::string& path);

}  // namespace kazeruno
