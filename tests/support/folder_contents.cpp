/*
 * Small file-system helpers for tests: listing a tree or one folder as sorted names, and creating,
 * reading and overwriting whole files.
 */
#include "tests/support/folder_contents.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace kazeruno {

namespace fs = std::filesystem;

std::vector<std::string> ListTree(const std::string& root) {
    std::vector<std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        std::string name = entry.path().lexically_relative(root).string();
        // The link test comes first because is_directory follows links, so a link to a folder
        // would otherwise end in "/".
        if (entry.is_symlink()) {
            name += "@";
        } else if (entry.is_directory()) {
            name += "/";
        }
        entries.push_back(std::move(name));
    }
    // Directory iteration order is unspecified; sorting makes the lists comparable.
    std::sort(entries.begin(), entries.end());
    return entries;
}

std::vector<std::string> NamesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

void MakeFile(const std::string& path) {
    // An existing file is truncated to empty.
    std::ofstream file(path);
    if (!file.good())
        throw std::runtime_error("cannot create " + path);
}

std::string FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void PutFileBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open or write leaves the stream failed, so this one check covers open, write and
    // flush.
    if (!out.flush())
        throw std::runtime_error("cannot write " + path.string());
}

}  // namespace kazeruno
