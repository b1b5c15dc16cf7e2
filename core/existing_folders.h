#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace kazeruno {

// Which names of one numbered series (prefix, number at the count's width,
// suffix) a folder already holds as folders, learnt from one read of its
// entries rather than a call per name. Memory is one bit per number of the
// series and one read buffer, whatever the folder holds.
class TExistingFolders {
  public:
    // The largest count whose series is worth a bitset; beyond it Read declines.
    static constexpr std::int32_t kMostNumbers = 1 << 20;

    TExistingFolders();
    ~TExistingFolders();
    TExistingFolders(const TExistingFolders&) = delete;
    TExistingFolders& operator=(const TExistingFolders&) = delete;

    // Reads every entry of the folder open for reading at fd and marks each
    // number whose name is listed as a folder itself (not a link, not of
    // unknown type). False, with nothing marked, when the entries cannot all
    // be read or count lies outside 1..kMostNumbers.
    bool Read(int fd, std::string_view prefix, std::int32_t count, std::string_view suffix);

    // Forgets what was read: Holds is false for every number.
    void Clear();

    // Whether the last Read listed number's name as a folder.
    bool Holds(std::int64_t number) const {
        const std::uint64_t n = static_cast<std::uint64_t>(number);
        return n < m_bits.size() * 64 && (m_bits[n / 64] >> (n % 64) & 1) != 0;
    }

  private:
    std::vector<std::uint64_t> m_bits;
    std::unique_ptr<char[]> m_buffer;  // for the raw entries, made on the first read
};

}  // namespace kazeruno
