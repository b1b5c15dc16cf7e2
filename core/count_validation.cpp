#include "core/count_validation.h"

#include "platform/integer_from_text.h"

namespace kazeruno {

namespace {

constexpr std::size_t kMaxCountTextLength = 4;
constexpr std::int32_t kMinCount = 1;
constexpr std::int32_t kMaxCount = 9999;

}  // namespace

bool CountTextAcceptable(std::string_view text) {
    if (text.empty())
        return false;
    // Bytes, as the text is held; a multi-byte character counts for each of its bytes.
    if (text.size() > kMaxCountTextLength)
        return false;
    const std::int32_t value = IntegerFromText(text);
    return value >= kMinCount && value <= kMaxCount;
}

TCountsResult ValidateCounts(std::string_view countText, bool withChildren,
                             std::string_view childCountText) {
    TCountsResult result;
    if (!CountTextAcceptable(countText)) {
        result.Outcome = TCountsOutcome::ParentCountRefused;
        return result;
    }
    if (withChildren && !CountTextAcceptable(childCountText)) {
        result.Outcome = TCountsOutcome::ChildCountRefused;
        return result;
    }
    result.Outcome = TCountsOutcome::CountsAccepted;
    result.Count = IntegerFromText(countText);
    if (withChildren)
        result.ChildCount = IntegerFromText(childCountText);
    return result;
}

}  // namespace kazeruno
