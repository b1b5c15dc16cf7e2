#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kazeruno {

// The tests that the two counts (typed in the window or given on the command
// line) must pass before anything is created.

// The range of either count, parents and children alike.
constexpr std::int32_t kMinCount = 1;
constexpr std::int32_t kMaxCount = 9999;

// True when text is 1 to 4 bytes long and reads as an integer from kMinCount to
// kMaxCount; raises EConvertError when a short enough text does not read as an integer.
bool CountTextAcceptable(std::string_view text);

enum class TCountsOutcome {
    CountsAccepted,
    ParentCountRefused,
    ChildCountRefused,
    CountNotInteger
};

// The verdict on both counts; Count and ChildCount are set only when accepted
// (ChildCount only withChildren), NotInteger only for CountNotInteger.
struct TCountsResult {
    TCountsOutcome Outcome = TCountsOutcome::ParentCountRefused;
    std::int32_t Count = 0;
    std::int32_t ChildCount = 0;
    std::string NotInteger;  // the count's text that does not read as an integer
};

// Tests the parent count, then the child count when withChildren, as
// CountTextAcceptable does; never raises. The child text is not looked at without children.
TCountsResult ValidateCounts(std::string_view countText, bool withChildren,
                             std::string_view childCountText);

}  // namespace kazeruno
