/*
 * Creates a uniquely named folder with mkdtemp and removes it recursively at destruction, after
 * reopening each subfolder's permissions.
 */
#include "tests/support/scratch_folder.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace kazeruno {

namespace fs = std::filesystem;

namespace {

std::string DefaultBase() {
    const char* base = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset.
    return base != nullptr && *base != '\0' ? base : "/tmp";
}

}  // namespace

TScratchFolder::TScratchFolder(const std::string& base) {
    std::string pattern = (base.empty() ? DefaultBase() : base) + "/kazeruno-test-XXXXXX";
    // mkdtemp fills in the six X in place and makes the folder with mode 0700, so it is widened
    // afterwards.
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a scratch folder from " + pattern);
    m_path = pattern;
    ::chmod(m_path.c_str(), 0755);
}

TScratchFolder::~TScratchFolder() {
    // Give back the rights a test took away, so that a non-root run can clean up.
    std::error_code ignored;
    for (auto it = fs::recursive_directory_iterator(
             m_path, fs::directory_options::skip_permission_denied, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored)) {
        // Removing an entry needs write and search rights on its folder; links are skipped so that
        // chmod does not reach outside the tree. Errors go to ignored, so the destructor never
        // throws.
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
            ::chmod(it->path().c_str(), 0755);
    }
    fs::remove_all(m_path, ignored);
}

}  // namespace kazeruno
