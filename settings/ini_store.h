#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kazeruno {

// The in-memory form of a settings file in INI form. Text in, text out: it
// never touches a file, and it takes bytes as they are, with no encoding,
// byte-order mark or line-ending conversion beyond its own written form.
// Held as that written form itself, so that a file of any size costs little
// more than its own bytes.

// Ordered "[name]" sections of ordered lines; a key entry reads "name=value",
// trimmed on both sides. Section and key names match without regard to ASCII
// letter case; where a name repeats, the last one counts.
class TIniStore {
  public:
    // Builds the store from a file's whole text.
    static TIniStore FromText(std::string_view text);

    // The written form: per section its "[name]" line, its entries and one
    // empty line, every line ending in CR LF; an empty store gives "".
    const std::string& ToText() const { return m_text; }

    // The value of the last key entry named key in the last section named
    // section, or nothing when either is missing.
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;

    // Stores key=value (each a single line), key in the caller's letter case:
    // replaces the last key entry named key in the last section named section
    // where it stands, or appends it; a missing section is added at the end
    // under exactly this name.
    void SetValue(std::string_view section, std::string_view key, std::string_view value);

    bool operator==(const TIniStore&) const = default;

  private:
    // Where the last section named name stands in m_text: its entries run
    // from Begin to End, the empty line that closes it.
    struct TSpan {
        std::size_t Begin;
        std::size_t End;
    };
    std::optional<TSpan> LastSection(std::string_view name) const;

    std::string m_text;
};

}  // namespace kazeruno
