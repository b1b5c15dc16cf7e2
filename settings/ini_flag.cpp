/*
 * Reads and writes on/off flags as integer text in a TIniStore.
 */
#include "settings/ini_flag.h"

#include "platform/integer_from_text.h"

namespace kazeruno {

bool ReadFlag(const TIniStore& store, std::string_view section, std::string_view key,
              bool defaultValue) {
    const std::optional<std::string> value = store.Value(section, key);
    if (!value)
        return defaultValue;
    const std::optional<std::int32_t> number = TryIntegerFromText(*value);
    // Text that is not an integer, such as "yes", falls back to defaultValue rather than reading
    // as off.
    if (!number)
        return defaultValue;
    return *number != 0;
}

void WriteFlag(TIniStore& store, std::string_view section, std::string_view key, bool value) {
    store.SetValue(section, key, value ? "1" : "0");
}

}  // namespace kazeruno
