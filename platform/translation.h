#pragma once

#include <libintl.h>

#include <string>

namespace kazeruno {

// The terminal texts of both programs, English in the source, come from one
// message catalogue (GNU gettext, glibc's own libintl).

// The catalogue's name: <locale folder>/<language>/LC_MESSAGES/kazeruno.mo.
inline constexpr char kTextDomain[] = "kazeruno";

// Takes the locale from the environment (LC_ALL, LC_MESSAGES, LANG) and opens
// the catalogue in the locale folder that belongs to the running executable.
void UseUserLanguage();

// The locale folder that belongs to the executable at path: "locale" beside it
// (the portable archive), else "../share/locale" from its folder (an install,
// the build tree); "" when neither is a folder.
std::string LocaleFolderFor(const std::string& executable);

// text in the user's language; text itself when the catalogue lacks it.
[[gnu::format_arg(1)]] inline const char* _(const char* text) {
    return gettext(text);
}

// Marks text for the catalogue where it is translated later, with _().
constexpr const char* N_(const char* text) {
    return text;
}

// printf into a string; the format is usually a translated text, whose
// arguments may be numbered (%2$s) to stand in another order.
[[gnu::format(printf, 1, 2)]] std::string Formatted(const char* format, ...);

}  // namespace kazeruno
