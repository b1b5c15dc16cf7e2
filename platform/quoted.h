#pragma once

#include <string>
#include <string_view>

namespace kazeruno {

// A name (a path, an option, any bytes) in single quotes for a message, as the
// GNU tools quote one, so that the reader can tell exactly which name it was
// and paste it into a shell: 'name'; a quote as '\''; control characters,
// DEL, C1 controls and bytes that the locale does not read as a printable
// character in $'...' (\n, \t and the like by their letter, the rest as \NNN
// in octal), as 'a'$'\n''b'. Text the terminal can show, Japanese included,
// stays as it is: UTF-8 under a UTF-8 locale and under C, EUC-JP under
// ja_JP.eucJP.
std::string Quoted(std::string_view name);

}  // namespace kazeruno
