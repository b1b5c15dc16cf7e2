/*
 * Turns file URIs into local byte paths. IsFileUri checks the scheme without regard to letter
 * case. LocalPathOfFileUri then drops an empty or localhost authority and refuses relative paths,
 * queries and fragments, and hands the rest to PercentDecoded. PercentDecoded copies bytes one at
 * a time and refuses any broken escape, or any escape that decodes to NUL or a slash.
 */
#include "platform/file_uri.h"

#include "platform/ascii_case.h"
#include "platform/integer_from_text.h"

namespace kazeruno {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           SameIgnoringAsciiCase(text.substr(0, prefix.size()), prefix);
}

// A "/" or a NUL decoded into a name would name another folder than the one
// shown, or cut the path short at the system call.
std::optional<std::string> PercentDecoded(std::string_view encoded) {
    std::string decoded;
    decoded.reserve(encoded.size());
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        if (encoded[i] != '%') {
            decoded += encoded[i];
            continue;
        }
        // An escape needs two characters after the percent sign; for "%4" at the end, i + 2 equals
        // the size, so the text is refused.
        if (i + 2 >= encoded.size())
            return std::nullopt;
        const int high = HexDigitValue(encoded[i + 1]);
        const int low = HexDigitValue(encoded[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        const char byte = static_cast<char>(high * 16 + low);
        if (byte == '\0' || byte == '/')
            return std::nullopt;
        decoded += byte;
        // Steps over the two hex digits just read; the loop's ++i then moves past the escape.
        i += 2;
    }
    return decoded;
}

}  // namespace

bool IsFileUri(std::string_view text) {
    return StartsWithNoCase(text, "file:");
}

std::optional<std::string> LocalPathOfFileUri(std::string_view uri) {
    if (!IsFileUri(uri))
        return std::nullopt;
    std::string_view rest = uri.substr(5);
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        const std::size_t slash = rest.find('/');
        if (slash == std::string_view::npos)
            return std::nullopt;
        const std::string_view host = rest.substr(0, slash);
        // The size must be exactly nine, so a longer host that merely starts with localhost counts
        // as another host.
        if (!host.empty() && !(host.size() == 9 && StartsWithNoCase(host, "localhost")))
            return std::nullopt;
        // The slash is kept so the path still starts with "/" for the absolute-path check below.
        rest.remove_prefix(slash);
    }
    // A "?" or "#" anywhere refuses the URI, even one written as part of a name.
    if (!rest.starts_with("/") || rest.find_first_of("?#") != std::string_view::npos)
        return std::nullopt;
    return PercentDecoded(rest);
}

}  // namespace kazeruno
