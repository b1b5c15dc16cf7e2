#include "settings/settings_path.h"

#include <unistd.h>

#include <climits>

#include "platform/exceptions.h"

namespace {
constexpr char kFileName[] = "Pelutana.ini";
}

std::string SettingsFilePath() {
    std::string exe(PATH_MAX, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", exe.data(), exe.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= exe.size())
        throw EFOpenError(kFileName);
    exe.resize(static_cast<std::size_t>(length));
    // The kernel names an executable replaced on disk "path (deleted)": only
    // the last component changes, so cutting at the last "/" still holds.
    return exe.substr(0, exe.rfind('/') + 1) + kFileName;
}
