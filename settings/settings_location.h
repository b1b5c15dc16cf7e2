#pragma once

#include <string>

namespace kazeruno {

// Whether folders missing above the settings file are made when it is written.
enum class TMissingFolders { Refuse, Make };

// Where the settings file lives.
struct TSettingsLocation {
    std::string File;         // full path of "Pelutana.ini"
    TMissingFolders Folders;  // what writing does about a missing folder
};

// "Pelutana.ini" in the folder of the running executable, whose folder is
// never made. Raises EFOpenError naming "Pelutana.ini" when the executable's
// path cannot be found, with the failed readlink's ESystemError nested in it.
TSettingsLocation SettingsBesideExecutable();

// "kazeruno/Pelutana.ini" in the user's configuration folder: xdgConfigHome
// when it is an absolute path, else ".config" in home; missing folders are
// made on writing. Either may be null. Raises EFOpenError naming
// "Pelutana.ini" when neither gives an absolute path, a std::runtime_error
// saying so nested in it.
TSettingsLocation SettingsInConfigHome(const char* xdgConfigHome, const char* home);

// SettingsInConfigHome for this process: XDG_CONFIG_HOME, and HOME or, when
// that is not an absolute path, the home folder of the user's account.
TSettingsLocation SettingsInConfigHome();

// The place this build keeps the settings file in, found anew on every call.
TSettingsLocation SettingsFileLocation();

}  // namespace kazeruno
