#include "platform/system_error.h"

#include <locale.h>

#include <cstring>
#include <utility>

#include "platform/locale_text.h"
#include "platform/quoted.h"

namespace kazeruno {

namespace {

// The reason as the C locale words it, so that a diagnostic line reads in one
// language whatever the user's locale.
std::string EnglishReason(int code) {
    static const locale_t cLocale = ::newlocale(LC_ALL_MASK, "C", locale_t{});
    return cLocale ? ::strerror_l(code, cLocale) : SystemReason(code);
}

}  // namespace

ESystemError::ESystemError(std::string operation, std::string path, int code)
    : std::system_error(code, std::generic_category()),
      m_operation(std::move(operation)),
      m_path(std::move(path)),
      m_message("cannot " + m_operation + " " + Quoted(m_path) + ": " + EnglishReason(code)) {}

std::string SystemReason(int code) {
    // The GNU strerror_r: safe from other threads, and it answers in the
    // locale's language as strerror does.
    char buffer[256];
    return ::strerror_r(code, buffer, sizeof buffer);
}

std::string SystemReasonUtf8(int code) {
    return Utf8FromLocale(SystemReason(code));
}

}  // namespace kazeruno
