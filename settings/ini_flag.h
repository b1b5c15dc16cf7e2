#pragma once

#include <string_view>

#include "settings/ini_store.h"

namespace kazeruno {

// On/off options kept in a TIniStore as integers: "1" and "0" when written,
// any integer other than 0 read as on.

// The flag key of section; defaultValue when either is missing or the value
// does not read as an integer (TryIntegerFromText's rules, "0x" as C writes hex).
bool ReadFlag(const TIniStore& store, std::string_view section, std::string_view key,
              bool defaultValue);

// Stores the flag as "1" or "0" under key in section, by TIniStore::SetValue's rules.
void WriteFlag(TIniStore& store, std::string_view section, std::string_view key, bool value);

}  // namespace kazeruno
