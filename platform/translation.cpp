#include "platform/translation.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <clocale>
#include <cstdarg>
#include <cstdio>

namespace kazeruno {

namespace {

bool IsFolder(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

std::string LocaleFolderFor(const std::string& executable) {
    const std::string::size_type slash = executable.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : executable.substr(0, slash);
    // The portable archive's own folder first: in an install, "locale" beside
    // the executable is at most a program of that name (/usr/bin/locale).
    for (const char* relative : {"/locale", "/../share/locale"}) {
        if (IsFolder(folder + relative))
            return folder + relative;
    }
    return {};
}

void UseUserLanguage() {
    std::setlocale(LC_ALL, "");
    // The real file, symbolic links resolved: a link to the portable
    // archive's program still finds the archive's catalogue.
    char path[PATH_MAX];
    const ssize_t size = readlink("/proc/self/exe", path, sizeof path);
    if (size > 0 && static_cast<std::size_t>(size) < sizeof path) {
        const std::string folder =
            LocaleFolderFor(std::string(path, static_cast<std::size_t>(size)));
        if (!folder.empty())
            bindtextdomain(kTextDomain, folder.c_str());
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
