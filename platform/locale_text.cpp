/*
 * Tells whether the locale's character set is UTF-8 or the C locale's ASCII, and converts locale
 * text to UTF-8 through iconv. The loop fills a 256-byte block per round and keeps whatever iconv
 * produced. For each byte iconv cannot read it appends U+FFFD and steps past that byte.
 * TConversion closes the descriptor when it leaves scope.
 */
#include "platform/locale_text.h"

#include <iconv.h>
#include <langinfo.h>

#include <cerrno>
#include <cstring>

namespace kazeruno {

namespace {

constexpr char kReplacement[] = "\xef\xbf\xbd";  // U+FFFD

bool IsUtf8Codeset(const char* codeset) {
    // The name must match exactly as nl_langinfo reports it; any other spelling takes the iconv
    // path instead.
    return std::strcmp(codeset, "UTF-8") == 0;
}

// Owns one conversion descriptor.
class TConversion {
  public:
    TConversion(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    TConversion(const TConversion&) = delete;
    TConversion& operator=(const TConversion&) = delete;
    ~TConversion() {
        if (*this)
            iconv_close(m_cd);
    }
    // iconv_open reports failure as (iconv_t)-1, a value the destructor must not pass to
    // iconv_close.
    explicit operator bool() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
    iconv_t Get() const { return m_cd; }

  private:
    iconv_t m_cd;
};

}  // namespace

bool LocaleReadsUtf8() {
    const char* codeset = nl_langinfo(CODESET);
    return IsUtf8Codeset(codeset) || std::strcmp(codeset, "ANSI_X3.4-1968") == 0;
}

std::string Utf8FromLocale(std::string_view text) {
    const char* codeset = nl_langinfo(CODESET);
    if (IsUtf8Codeset(codeset))
        return std::string(text);
    const TConversion conversion("UTF-8", codeset);
    // With no converter for the locale, the bytes pass through unchanged.
    if (!conversion)
        return std::string(text);
    std::string out;
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char block[256];
    while (inLeft > 0) {
        char* next = block;
        std::size_t room = sizeof block;
        const std::size_t done = iconv(conversion.Get(), &in, &inLeft, &next, &room);
        // errno is saved at once, before append can change it.
        const int error = errno;
        out.append(block, static_cast<std::size_t>(next - block));
        // E2BIG only means the block is full; the output so far has been kept, so the loop calls
        // again with an empty block.
        if (done != static_cast<std::size_t>(-1) || error == E2BIG)
            continue;
        // EILSEQ or EINVAL: one byte the locale cannot read, told as such.
        out += kReplacement;
        ++in;
        --inLeft;
    }
    // A stateful set (ISO-2022-JP) ends in its initial state.
    char* next = block;
    std::size_t room = sizeof block;
    // Called with null input, iconv writes the bytes that end the text; they are kept only when
    // that call succeeds.
    if (iconv(conversion.Get(), nullptr, nullptr, &next, &room) != static_cast<std::size_t>(-1))
        out.append(block, static_cast<std::size_t>(next - block));
    return out;
}

}  // namespace kazeruno
