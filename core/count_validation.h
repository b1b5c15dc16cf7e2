#pragma once

#include <cstdint>
#include <string_view>

namespace kazeruno {

// The tests that the two count fields must pass before anything is created.

// True when text is 1 to 4 bytes long and reads as an integer from 1 to 9999;
// raises EConvertError when a short enough text does not read as an integer.
bool CountTextAcceptable(std::string_view text);

enum class TCountsOutcome { CountsAccepted, ParentCountRefused, ChildCountRefused };

// The verdict on both counts; Count and ChildCount are set only when accepted
// (ChildCount only withChildren).
struct TCountsResult {
    TCountsOutcome Outcome = TCountsOutcome::ParentCountRefused;
    std::int32_t Count = 0;
    std::int32_t ChildCount = 0;
};

// Tests the parent count, then the child count when withChildren; raises EConvertError
// as CountTextAcceptable does. The child text is not looked at without children.
TCountsResult ValidateCounts(std::string_view countText, bool withChildren,
                             std::string_view childCountText);

}  // namespace kazeruno
