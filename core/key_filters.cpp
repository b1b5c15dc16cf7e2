#include "core/key_filters.h"

#include <string_view>

namespace kazeruno {

namespace {

// The nine characters a Windows file name may not hold, plus "!", "," and ";".
constexpr std::u32string_view kForbiddenNameChars = U"!\"*,/:;<>?\\|";

constexpr char32_t kBackspace = 8;

}  // namespace

char32_t FilterNameKey(char32_t key) {
    // Control characters carry editing commands and must reach the field.
    if (key < 32 || key > 127)
        return key;
    return kForbiddenNameChars.find(key) == std::u32string_view::npos ? key : 0;
}

char32_t FilterCountKey(char32_t key) {
    if ((key >= U'0' && key <= U'9') || key == kBackspace)
        return key;
    return 0;
}

}  // namespace kazeruno
