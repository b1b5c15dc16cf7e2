#pragma once

#include <string>
#include <string_view>

namespace kazeruno {

// Text in the character set of the user's locale (LC_CTYPE), as the system's
// own texts (strerror) and the terminal read it, which need not be UTF-8
// (ja_JP.eucJP).

// True when the locale's character set reads names as UTF-8 does: UTF-8
// itself, or the ASCII of the C locale, which says nothing of the terminal's.
bool LocaleReadsUtf8();

// text, in the locale's character set, as UTF-8 for the windows; a byte that
// does not convert becomes U+FFFD.
std::string Utf8FromLocale(std::string_view text);

}  // namespace kazeruno
