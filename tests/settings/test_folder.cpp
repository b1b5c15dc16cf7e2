/*
 * Gives settings tests a private temporary folder and byte-level file helpers. The constructor
 * makes a uniquely named folder. The destructor first gives back directory rights, then deletes
 * everything in it.
 */
#include "tests/settings/test_folder.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace kazeruno {

namespace fs = std::filesystem;

TTestFolder::TTestFolder() {
    // mkdtemp replaces the trailing XXXXXX in place, hence the writable buffer.
    std::string pattern = (fs::temp_directory_path() / "kazeruno-settings-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
    ::chmod(pattern.c_str(), 0755);
}

TTestFolder::~TTestFolder() {
    // Give back the rights a test took away, so that a non-root run can clean up.
    std::error_code ignored;
    for (auto it = fs::recursive_directory_iterator(m_path, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored)) {
        // Symbolic links are skipped because chmod would change their target, which may lie
        // outside the folder.
        if (it->is_directory(ignored) && !it->is_symlink(ignored)) {
            ::chmod(it->path().c_str(), 0755);
        }
    }
    // Runs after the rights are restored, since removing an entry needs write and search rights on
    // its folder.
    fs::remove_all(m_path, ignored);
}

std::vector<std::string> NamesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // directory_iterator gives no set order, so sorting makes the list comparable.
    std::sort(names.begin(), names.end());
    return names;
}

std::string FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // An unopened stream yields no characters, giving "".
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void PutFileBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed write leaves the stream failed, so a short or refused write throws here.
    if (!out.flush())
        throw std::runtime_error("cannot write " + path.string());
}

}  // namespace kazeruno
