#include "core/existing_folders.h"

#include <dirent.h>

#include <cstddef>
#include <cstring>

#include "core/numbered_name.h"

namespace kazeruno {

namespace {

// As much as glibc's readdir asks for at once: a thousand short names per call.
constexpr std::size_t kBufferSize = 32 * 1024;

}  // namespace

TExistingFolders::TExistingFolders() = default;
TExistingFolders::~TExistingFolders() = default;

void TExistingFolders::Clear() {
    m_bits.clear();
}

bool TExistingFolders::Read(int fd, std::string_view prefix, std::int32_t count,
                            std::string_view suffix) {
    Clear();
    if (count < 1 || count > kMostNumbers)
        return false;
    if (!m_buffer)
        m_buffer = std::make_unique<char[]>(kBufferSize);
    m_bits.assign(static_cast<std::size_t>(count) / 64 + 1, 0);
    for (;;) {
        const ssize_t got = getdents64(fd, m_buffer.get(), kBufferSize);
        if (got == 0)
            return true;
        if (got < 0) {
            // A part of the list is no list: every name goes back to being tried.
            Clear();
            return false;
        }
        for (ssize_t at = 0; at < got;) {
            const auto* entry = reinterpret_cast<const dirent64*>(m_buffer.get() + at);
            at += entry->d_reclen;
            // DT_UNKNOWN and links are left to the call per name, which follows them.
            if (entry->d_type != DT_DIR)
                continue;
            const std::size_t room = entry->d_reclen - offsetof(dirent64, d_name);
            const std::int32_t number =
                IndexOfName({entry->d_name, strnlen(entry->d_name, room)}, prefix, count, suffix);
            if (number > 0)
                m_bits[static_cast<std::size_t>(number) / 64] |= std::uint64_t{1} << (number % 64);
        }
    }
}

}  // namespace kazeruno
