/*
 * Compiles an EUC-JP Japanese locale with localedef into the object's scratch folder, points
 * LOCPATH there and switches the process to it; the destructor puts the locale and both variables
 * back. EucJp converts UTF-8 to the same encoding with iconv.
 */
#include "tests/support/euc_jp_locale.h"

#include <iconv.h>

#include <clocale>
#include <cstdlib>

namespace kazeruno {

namespace {

void Restore(const char* name, bool wasSet, const std::string& value) {
    if (wasSet)
        setenv(name, value.c_str(), 1);
    else
        unsetenv(name);
}

}  // namespace

// Copied because later setlocale calls may overwrite the text it returns.
TEucJpLocale::TEucJpLocale() : m_localeBefore(std::setlocale(LC_ALL, nullptr)) {
    if (const char* locpath = std::getenv("LOCPATH")) {
        m_locpathWasSet = true;
        m_locpathBefore = locpath;
    }
    if (const char* language = std::getenv("LANGUAGE")) {
        m_languageWasSet = true;
        m_languageBefore = language;
    }
    const std::string command =
        "localedef -f EUC-JP -i ja_JP '" + (m_folder / "ja_JP.eucJP") + "' >/dev/null 2>&1";
    // On failure nothing is changed and Taken stays false.
    if (std::system(command.c_str()) != 0)
        return;
    setenv("LOCPATH", m_folder.Path().c_str(), 1);
    setenv("LANGUAGE", "", 1);
    m_taken = std::setlocale(LC_ALL, "ja_JP.eucJP") != nullptr;
}

// Runs before m_folder is destroyed, so the locale files outlive their use.
TEucJpLocale::~TEucJpLocale() {
    std::setlocale(LC_ALL, m_localeBefore.c_str());
    Restore("LOCPATH", m_locpathWasSet, m_locpathBefore);
    Restore("LANGUAGE", m_languageWasSet, m_languageBefore);
}

std::string EucJp(const std::string& text) {
    const iconv_t cd = iconv_open("EUC-JP", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return {};
    // "日本" is 6 bytes in UTF-8 and 4 in EUC-JP, well inside the 12 reserved here.
    std::string out(text.size() * 2, '\0');
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char* next = out.data();
    std::size_t room = out.size();
    const bool converted = iconv(cd, &in, &inLeft, &next, &room) != static_cast<std::size_t>(-1);
    iconv_close(cd);
    // Invalid or unconvertible input gives an empty string, as empty input does.
    if (!converted)
        return {};
    // room is the unused tail: 12 - 8 = 4 bytes kept for "日本".
    out.resize(out.size() - room);
    return out;
}

}  // namespace kazeruno
