#include "platform/quoted.h"

#include <cstdint>
#include <cwchar>
#include <cwctype>

#include "platform/locale_text.h"

namespace kazeruno {

namespace {

// Length of the valid UTF-8 sequence at the start of text that encodes a
// printable character (no C1 control), or 0 when its first byte must be escaped.
std::size_t PrintableUtf8(std::string_view text) {
    const auto byte = [&text](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(0);
    if (lead < 0x80)
        return lead >= 0x20 && lead != 0x7f ? 1 : 0;
    std::size_t length = 0;
    std::uint32_t code = 0;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
        code = lead & 0x1f;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        code = lead & 0x0f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80)
            return 0;
        code = (code << 6) | (byte(i) & 0x3f);
    }
    const std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool valid =
        code >= smallest[length] && code <= 0x10ffff && !(code >= 0xd800 && code <= 0xdfff);
    const bool c1Control = code >= 0x80 && code <= 0x9f;
    return valid && !c1Control ? length : 0;
}

// Length of the character at the start of text as the locale reads it, when
// valid and printable there, or 0 when its first byte must be escaped.
std::size_t PrintableInLocale(std::string_view text) {
    std::mbstate_t state{};
    wchar_t character = 0;
    const std::size_t length = std::mbrtowc(&character, text.data(), text.size(), &state);
    if (length == 0 || length > text.size())  // NUL, invalid or cut short
        return 0;
    return std::iswprint(static_cast<std::wint_t>(character)) ? length : 0;
}

// The byte as $'...' writes it: by its letter where the shell has one, else in octal.
void AppendEscape(std::string& out, std::uint8_t byte) {
    static constexpr char kLetters[] = "abtnvfr";  // \a (7) to \r (13)
    out.push_back('\\');
    if (byte >= 7 && byte <= 13) {
        out.push_back(kLetters[byte - 7]);
        return;
    }
    out.push_back(static_cast<char>('0' + (byte >> 6)));
    out.push_back(static_cast<char>('0' + ((byte >> 3) & 7)));
    out.push_back(static_cast<char>('0' + (byte & 7)));
}

}  // namespace

std::string Quoted(std::string_view name) {
    const auto printable = LocaleReadsUtf8() ? PrintableUtf8 : PrintableInLocale;
    std::string out = "'";
    bool escaping = false;  // inside $'...' rather than '...'
    while (!name.empty()) {
        if (name.front() == '\'') {
            // Closes either kind of quoting; the next text starts a plain one.
            out.append("'\\''");
            escaping = false;
            name.remove_prefix(1);
            continue;
        }
        const std::size_t length = printable(name);
        if (length == 0) {
            if (!escaping)
                out.append("'$'");
            escaping = true;
            AppendEscape(out, static_cast<std::uint8_t>(name.front()));
            name.remove_prefix(1);
            continue;
        }
        if (escaping)
            out.append("''");
        escaping = false;
        out.append(name.substr(0, length));
        name.remove_prefix(length);
    }
    out.push_back('\'');
    return out;
}

}  // namespace kazeruno
