/*
 * Judges the text of a parent or child count. JudgeCountText applies the length, integer and range
 * tests without raising. Its three verdicts are then translated two ways: CountTextAcceptable
 * returns or throws EConvertError, and ValidateCounts fills a TCountsResult through Refused. The
 * parent count is judged before the child count, so the first failure found is the one reported.
 */
#include "core/count_validation.h"

#include <optional>

#include "platform/exceptions.h"
#include "platform/integer_from_text.h"

namespace kazeruno {

namespace {

constexpr std::size_t kMaxCountTextLength = 4;

enum class TCountVerdict { Acceptable, Refused, NotInteger };

// CountTextAcceptable's rule without raising; value receives the count when it reads.
TCountVerdict JudgeCountText(std::string_view text, std::int32_t& value) {
    if (text.empty())
        return TCountVerdict::Refused;
    // Bytes, as the text is held; a multi-byte character counts for each of its bytes.
    if (text.size() > kMaxCountTextLength)
        return TCountVerdict::Refused;
    const std::optional<std::int32_t> read = TryIntegerFromText(text);
    if (!read)
        return TCountVerdict::NotInteger;
    value = *read;
    // A text that reads but lies outside the range, such as one reading as 0 or 10000, is Refused,
    // not NotInteger.
    return value >= kMinCount && value <= kMaxCount ? TCountVerdict::Acceptable
                                                    : TCountVerdict::Refused;
}

// Sets result for a refused or unreadable text; false when text is acceptable.
bool Refused(std::string_view text, TCountsOutcome refusal, std::int32_t& value,
             TCountsResult& result) {
    // Only NotInteger keeps the text; a Refused text leaves NotInteger empty and takes the refusal
    // this caller named.
    switch (JudgeCountText(text, value)) {
        case TCountVerdict::Acceptable:
            return false;
        case TCountVerdict::Refused:
            result.Outcome = refusal;
            return true;
        case TCountVerdict::NotInteger:
            result.Outcome = TCountsOutcome::CountNotInteger;
            result.NotInteger = text;
            return true;
    }
    return true;
}

}  // namespace

bool CountTextAcceptable(std::string_view text) {
    std::int32_t value = 0;
    switch (JudgeCountText(text, value)) {
        case TCountVerdict::Acceptable:
            return true;
        case TCountVerdict::Refused:
            return false;
        case TCountVerdict::NotInteger:
            break;
    }
    throw EConvertError(std::string(text));
}

TCountsResult ValidateCounts(std::string_view countText, bool withChildren,
                             std::string_view childCountText) {
    TCountsResult result;
    std::int32_t count = 0;
    std::int32_t childCount = 0;
    if (Refused(countText, TCountsOutcome::ParentCountRefused, count, result))
        return result;
    // Without children the child text is never judged, and childCount stays 0.
    if (withChildren &&
        Refused(childCountText, TCountsOutcome::ChildCountRefused, childCount, result))
        return result;
    result.Outcome = TCountsOutcome::CountsAccepted;
    result.Count = count;
    result.ChildCount = childCount;
    return result;
}

}  // namespace kazeruno
