#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kazeruno {

// The numbering rule: every name of one batch carries its number at the width
// of the batch's count, so that the names sort in numeric order.

// The most characters a number of a name can take, pad included: an int32 in
// decimal, sign and all.
inline constexpr std::size_t kLongestNumber = 11;

// The digits every number of a series of count names is written with.
std::size_t NumberWidth(std::int32_t count);

// prefix, the zero-padded index, then suffix, joined with nothing between them.
std::string NumberedName(std::string_view prefix, std::int32_t index, std::int32_t count,
                         std::string_view suffix);

// Appends NumberedName(prefix, index, count, suffix) to out, for callers that reuse one buffer.
void AppendNumberedName(std::string& out, std::string_view prefix, std::int32_t index,
                        std::int32_t count, std::string_view suffix);

// The index whose NumberedName(prefix, index, count, suffix) is name; 0 when
// name is no name of that series.
std::int32_t IndexOfName(std::string_view name, std::string_view prefix, std::int32_t count,
                         std::string_view suffix);

}  // namespace kazeruno
