#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kazeruno {

// The in-memory form of a settings file in INI form. Text in, text out: it
// never touches a file, and it takes bytes as they are, with no encoding,
// byte-order mark or line-ending conversion beyond its own written form.

// One "[name]" section and its lines, as stored.
struct TIniSection {
    std::string Name;
    // Lines of the section; a key entry reads "name=value", trimmed on both sides.
    std::vector<std::string> Entries;

    bool operator==(const TIniSection&) const = default;
};

// Ordered sections of ordered entries. Section and key names match without
// regard to ASCII letter case; where a name repeats, the last one counts.
class TIniStore {
  public:
    // Builds the store from a file's whole text.
    static TIniStore FromText(std::string_view text);

    // The written form: per section its "[name]" line, its entries and one
    // empty line, every line ending in CR LF; an empty store gives "".
    std::string ToText() const;

    // The value of the last key entry named key in the last section named
    // section, or nothing when either is missing.
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;

    // Stores key=value, key in the caller's letter case: replaces the last key
    // entry named key in the last section named section where it stands, or
    // appends it; a missing section is added at the end under exactly this name.
    void SetValue(std::string_view section, std::string_view key, std::string_view value);

    // The sections in file order.
    const std::vector<TIniSection>& Sections() const { return m_sections; }

    bool operator==(const TIniStore&) const = default;

  private:
    std::vector<TIniSection> m_sections;
};

}  // namespace kazeruno
