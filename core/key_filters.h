#pragma once

namespace kazeruno {

// Filters for characters typed into the edit fields. A filter returns the key
// unchanged, or 0 to discard it. Keys are Unicode code points; backspace is 8.

// Discards the characters that may not stand in a folder name, plus "!", "," and ";".
char32_t FilterNameKey(char32_t key);

// Keeps only the ten digits and backspace.
char32_t FilterCountKey(char32_t key);

}  // namespace kazeruno
