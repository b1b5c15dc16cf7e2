/*
 * Keeps INI text in one canonical written form and answers lookups and updates by scanning that
 * text in place. FromText drops comments, blank lines and lines before the first header, trims
 * names and values, and closes each section with an empty line, which is how LastSection finds
 * where a section's entries end. Value and SetValue both go through LastSection.
 */
#include "settings/ini_store.h"

#include <algorithm>

#include "platform/ascii_case.h"

namespace kazeruno {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// Characters 0 to 32 are trimmed; bytes above 127 are part of the text.
bool IsTrimmed(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsTrimmed(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsTrimmed(text.back()))
        text.remove_suffix(1);
    return text;
}

// Calls onLine for every line of text, cut at CR LF, CR or LF, with the
// offset at which it starts. A plain loop: settings files may be large.
template <class OnLine>
void ForEachLine(std::string_view text, OnLine onLine) {
    const std::size_t size = text.size();
    std::size_t start = 0;
    // A text ending in a line break yields no empty last line: the loop stops once start reaches
    // size.
    while (start < size) {
        std::size_t end = start;
        while (end < size && text[end] != '\r' && text[end] != '\n')
            ++end;
        onLine(text.substr(start, end - start), start);
        if (end == size)
            return;
        start = end + 1;
        // CR LF counts as one break, but CR CR LF gives an empty line between.
        if (text[end] == '\r' && start < size && text[start] == '\n')
            ++start;
    }
}

bool IsHeader(std::string_view line) {
    return line.size() >= 2 && line.front() == '[' && line.back() == ']';
}

bool IsKeyEntry(std::string_view entry, std::string_view key) {
    const std::size_t eq = entry.find('=');
    return eq != std::string_view::npos && SameIgnoringAsciiCase(entry.substr(0, eq), key);
}

}  // namespace

TIniStore TIniStore::FromText(std::string_view text) {
    TIniStore store;
    std::string& out = store.m_text;
    // The most the written form can take: "[]" and a line end at most twice
    // their size, and the last line ("[]" unended) three times plus two. Pages
    // not written to take no memory.
    out.reserve(2 * text.size() + 4);
    bool inSection = false;
    ForEachLine(text, [&](std::string_view raw, std::size_t) {
        const std::string_view line = Trim(raw);
        if (line.empty() || line.front() == ';')
            return;
        if (IsHeader(line)) {
            if (inSection)
                out += kLineEnd;
            inSection = true;
            out += '[';
            // A header such as "[ opt ]" is stored as "[opt]".
            out += Trim(line.substr(1, line.size() - 2));
            out += ']';
            out += kLineEnd;
            return;
        }
        if (!inSection)
            return;
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            // A line without "=" is kept as it is, so it is never found as a key entry.
            out += line;
        } else {
            out += Trim(line.substr(0, eq));
            out += '=';
            out += Trim(line.substr(eq + 1));
        }
        out += kLineEnd;
    });
    // The last section gets its closing empty line; a text with no section gives an empty store.
    if (inSection)
        out += kLineEnd;
    return store;
}

std::optional<TIniStore::TSpan> TIniStore::LastSection(std::string_view name) const {
    // The written form: a header line, entry lines, then an empty line.
    std::optional<TSpan> found;
    bool matching = false;
    ForEachLine(m_text, [&](std::string_view line, std::size_t at) {
        if (line.empty()) {
            if (matching)
                found->End = at;
            matching = false;
        } else if (IsHeader(line) && SameIgnoringAsciiCase(line.substr(1, line.size() - 2), name)) {
            matching = true;
            // A later header of the same name restarts found, so the last wins; Begin skips the
            // header and its CR LF, so "[opt]\r\n" at 0 gives Begin 7.
            found = TSpan{at + line.size() + kLineEnd.size(), 0};
        }
    });
    return found;
}

std::optional<std::string> TIniStore::Value(std::string_view section, std::string_view key) const {
    const std::optional<TSpan> span = LastSection(section);
    if (!span)
        return std::nullopt;
    std::optional<std::string> value;
    const std::string_view entries =
        std::string_view(m_text).substr(span->Begin, span->End - span->Begin);
    ForEachLine(entries, [&](std::string_view entry, std::size_t) {
        // Later matches overwrite earlier ones, so the last entry of the key wins; only text after
        // the first "=" is the value.
        if (IsKeyEntry(entry, key))
            value = std::string(entry.substr(entry.find('=') + 1));
    });
    return value;
}

void TIniStore::SetValue(std::string_view section, std::string_view key, std::string_view value) {
    std::string entry(key);
    entry += '=';
    entry += value;
    const std::optional<TSpan> span = LastSection(section);
    // A new section goes at the end with its closing empty line, keeping the written form.
    if (!span) {
        m_text += '[';
        m_text += section;
        m_text += ']';
        m_text += kLineEnd;
        m_text += entry;
        m_text += kLineEnd;
        m_text += kLineEnd;
        return;
    }
    std::optional<TSpan> old;
    const std::string_view entries =
        std::string_view(m_text).substr(span->Begin, span->End - span->Begin);
    ForEachLine(entries, [&](std::string_view line, std::size_t at) {
        if (IsKeyEntry(line, key))
            old = TSpan{span->Begin + at, span->Begin + at + line.size()};
    });
    if (old) {
        // Only the entry's text is replaced; its CR LF stays.
        m_text.replace(old->Begin, old->End - old->Begin, entry);
    } else {
        entry += kLineEnd;
        // Inserting at End puts the entry just before the section's closing empty line.
        m_text.insert(span->End, entry);
    }
}

}  // namespace kazeruno
