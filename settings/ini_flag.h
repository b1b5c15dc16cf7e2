#pragma once

#include <string_view>

#include "settings/ini_store.h"

// On/off options kept in an IniStore as integers: "1" and "0" when written,
// any integer other than 0 read as on.

// The flag key of section; defaultValue when either is missing or the value
// does not read as an integer ("0x" counts as "$" in front of hex digits).
bool ReadFlag(const IniStore& store, std::string_view section, std::string_view key,
              bool defaultValue);

// Stores the flag as "1" or "0" under key in section, by IniStore::SetValue's rules.
void WriteFlag(IniStore& store, std::string_view section, std::string_view key, bool value);
