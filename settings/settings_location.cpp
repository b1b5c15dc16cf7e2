#include "settings/settings_location.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "platform/exceptions.h"
#include "platform/folder_path.h"
#include "platform/own_executable.h"
#include "platform/system_error.h"

namespace kazeruno {

namespace {

constexpr char kFileName[] = "Pelutana.ini";
constexpr char kProgramFolder[] = "kazeruno";

bool IsAbsolute(const char* path) {
    return path != nullptr && path[0] == '/';
}

// path without trailing "/", so that joining gives no doubled separator.
std::string WithoutTrailingSlashes(std::string path) {
    while (!path.empty() && path.back() == '/')
        path.pop_back();
    return path;
}

// The home folder of the account the process runs as, or "".
std::string AccountHome() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return {};
    return IsAbsolute(found->pw_dir) ? found->pw_dir : "";
}

}  // namespace

TSettingsLocation SettingsBesideExecutable() {
    std::string exe;
    try {
        exe = OwnExecutablePath();
    } catch (const ESystemError& cause) {
        // Where the file would be is unknown, so the message can only name it.
        RaiseWithCause(EFOpenError(kFileName), cause);
    }
    // The kernel names an executable replaced on disk "path (deleted)": only
    // the last component changes, so cutting at the last "/" still holds.
    return {FolderOf(exe) + kFileName, TMissingFolders::Refuse};
}

TSettingsLocation SettingsInConfigHome(const char* xdgConfigHome, const char* home) {
    // A relative XDG_CONFIG_HOME is invalid and is ignored, as the XDG base
    // directory rules ask.
    std::string base;
    if (IsAbsolute(xdgConfigHome))
        base = WithoutTrailingSlashes(xdgConfigHome);
    else if (IsAbsolute(home))
        base = WithoutTrailingSlashes(home) + "/.config";
    else
        RaiseWithCause(EFOpenError(kFileName),
                       std::runtime_error("cannot find the configuration folder: neither "
                                          "XDG_CONFIG_HOME nor HOME is an absolute path"));
    return {base + "/" + kProgramFolder + "/" + kFileName, TMissingFolders::Make};
}

TSettingsLocation SettingsInConfigHome() {
    const char* home = std::getenv("HOME");
    const std::string accountHome = IsAbsolute(home) ? std::string() : AccountHome();
    return SettingsInConfigHome(std::getenv("XDG_CONFIG_HOME"),
                                IsAbsolute(home) ? home : accountHome.c_str());
}

TSettingsLocation SettingsFileLocation() {
#if KAZERUNO_SETTINGS_IN_CONFIG_HOME
    return SettingsInConfigHome();
#else
    return SettingsBesideExecutable();
#endif
}

}  // namespace kazeruno
