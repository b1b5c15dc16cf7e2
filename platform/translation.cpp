#include "platform/translation.h"

#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <exception>

#include "platform/folder_path.h"
#include "platform/own_executable.h"

namespace kazeruno {

std::string LocaleFolderFor(const std::string& executable) {
    const std::string folder = FolderOf(executable);
    // The portable archive's own folder first: in an install, "locale" beside
    // the executable is at most a program of that name (/usr/bin/locale).
    for (const char* relative : {"locale", "../share/locale"}) {
        if (IsFolder(folder + relative))
            return folder + relative;
    }
    return {};
}

void UseUserLanguage() {
    std::setlocale(LC_ALL, "");
    // The real file, symbolic links resolved: a link to the portable
    // archive's program still finds the archive's catalogue.
    try {
        const std::string folder = LocaleFolderFor(OwnExecutablePath());
        if (!folder.empty())
            bindtextdomain(kTextDomain, folder.c_str());
    } catch (const std::exception&) {
        // Where the program lies is unknown: the system's catalogue folder serves.
    }
    textdomain(kTextDomain);
}

std::string Formatted(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    std::va_list again;
    va_copy(again, arguments);
    const int size = std::vsnprintf(nullptr, 0, format, arguments);
    va_end(arguments);
    std::string text;
    if (size > 0) {
        text.resize(static_cast<std::size_t>(size));
        std::vsnprintf(text.data(), text.size() + 1, format, again);
    }
    va_end(again);
    return text;
}

}  // namespace kazeruno
