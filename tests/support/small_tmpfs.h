#pragma once

#include <string>

namespace kazeruno {

// A small tmpfs of the test's own over a folder, for cases that need a full
// file system: mounted while the object lives, unmounted at its end whatever
// path the test takes. Mounting needs root (or a mount namespace of one's own).
class TSmallTmpfs {
  public:
    // Mounts it over folder with mount(8)'s options ("size=64k,mode=0755"),
    // without set-id programs or devices; Mounted() says whether that worked.
    TSmallTmpfs(const std::string& folder, const std::string& options);
    TSmallTmpfs(const TSmallTmpfs&) = delete;
    TSmallTmpfs& operator=(const TSmallTmpfs&) = delete;
    // Unmounts it, lazily, so that a file still open in it cannot keep it there.
    ~TSmallTmpfs();

    bool Mounted() const { return m_mounted; }

  private:
    std::string m_folder;
    bool m_mounted;
};

}  // namespace kazeruno
