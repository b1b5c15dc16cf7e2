#pragma once

#include <string>

namespace kazeruno {

// A fresh folder for one test, removed with everything in it when the object
// goes, also what a test left without permissions. Readable by everyone
// (0755), so that a child process running as another user can reach the
// files the test puts there.
class TScratchFolder {
  public:
    // Made under base, or under $TMPDIR (else /tmp) when base is empty.
    explicit TScratchFolder(const std::string& base = {});
    TScratchFolder(const TScratchFolder&) = delete;
    TScratchFolder& operator=(const TScratchFolder&) = delete;
    ~TScratchFolder();

    // The folder's absolute path, without a trailing "/".
    const std::string& Path() const { return m_path; }

    // path/relative.
    std::string operator/(const std::string& relative) const { return m_path + "/" + relative; }

  private:
    std::string m_path;
};

}  // namespace kazeruno
