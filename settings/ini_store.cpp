#include "settings/ini_store.h"

#include <algorithm>

namespace kazeruno {

namespace {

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

char AsciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return AsciiUpper(x) == AsciiUpper(y);
           });
}

// Calls onLine for every line of text, cut at CR LF, CR or LF.
template <class OnLine>
void ForEachLine(std::string_view text, OnLine onLine) {
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            onLine(text.substr(start));
            return;
        }
        onLine(text.substr(start, end - start));
        start = end + 1;
        if (text[end] == '\r' && start < text.size() && text[start] == '\n')
            ++start;
    }
}

bool IsHeader(std::string_view line) {
    return line.size() >= 2 && line.front() == '[' && line.back() == ']';
}

std::string_view KeyOf(std::string_view entry) {
    const std::size_t eq = entry.find('=');
    return eq == std::string_view::npos ? std::string_view() : entry.substr(0, eq);
}

bool IsKeyEntry(std::string_view entry, std::string_view key) {
    return entry.find('=') != std::string_view::npos && SameName(KeyOf(entry), key);
}

template <class Sections>
auto LastSection(Sections& sections, std::string_view name) {
    return std::find_if(sections.rbegin(), sections.rend(),
                        [name](const TIniSection& s) { return SameName(s.Name, name); });
}

template <class Entries>
auto LastKeyEntry(Entries& entries, std::string_view key) {
    return std::find_if(entries.rbegin(), entries.rend(),
                        [key](const std::string& e) { return IsKeyEntry(e, key); });
}

}  // namespace

TIniStore TIniStore::FromText(std::string_view text) {
    TIniStore store;
    ForEachLine(text, [&store](std::string_view raw) {
        const std::string_view line = Trim(raw);
        if (line.empty() || line.front() == ';')
            return;
        if (IsHeader(line)) {
            store.m_sections.push_back({std::string(Trim(line.substr(1, line.size() - 2))), {}});
            return;
        }
        if (store.m_sections.empty())
            return;
        std::vector<std::string>& entries = store.m_sections.back().Entries;
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            entries.emplace_back(line);
            return;
        }
        std::string entry(Trim(line.substr(0, eq)));
        entry += '=';
        entry += Trim(line.substr(eq + 1));
        entries.push_back(std::move(entry));
    });
    return store;
}

std::string TIniStore::ToText() const {
    std::string text;
    for (const TIniSection& section : m_sections) {
        text += '[';
        text += section.Name;
        text += "]\r\n";
        for (const std::string& entry : section.Entries) {
            text += entry;
            text += "\r\n";
        }
        text += "\r\n";
    }
    return text;
}

std::optional<std::string> TIniStore::Value(std::string_view section, std::string_view key) const {
    const auto found = LastSection(m_sections, section);
    if (found == m_sections.rend())
        return std::nullopt;
    const auto entry = LastKeyEntry(found->Entries, key);
    if (entry == found->Entries.rend())
        return std::nullopt;
    return entry->substr(entry->find('=') + 1);
}

void TIniStore::SetValue(std::string_view section, std::string_view key, std::string_view value) {
    auto found = LastSection(m_sections, section);
    TIniSection& target = found != m_sections.rend()
                              ? *found
                              : m_sections.emplace_back(TIniSection{std::string(section), {}});
    std::string entry(key);
    entry += '=';
    entry += value;
    const auto old = LastKeyEntry(target.Entries, key);
    if (old != target.Entries.rend()) {
        *old = std::move(entry);
    } else {
        target.Entries.push_back(std::move(entry));
    }
}

}  // namespace kazeruno
