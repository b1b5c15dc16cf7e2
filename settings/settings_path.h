#pragma once

#include <string>

// Whether folders missing above the settings file are made when it is written.
enum class MissingFolders { Refuse, Make };

// Where the settings file lives.
struct SettingsLocation {
    std::string file;        // full path of "Pelutana.ini"
    MissingFolders folders;  // what writing does about a missing folder
};

// "Pelutana.ini" in the folder of the running executable, whose folder is
// never made. Raises EFOpenError naming "Pelutana.ini" when the executable's
// path cannot be found.
SettingsLocation SettingsBesideExecutable();

// "kazeruno/Pelutana.ini" in the user's configuration folder: xdgConfigHome
// when it is an absolute path, else ".config" in home; missing folders are
// made on writing. Either may be null. Raises EFOpenError naming
// "Pelutana.ini" when neither gives an absolute path.
SettingsLocation SettingsInConfigHome(const char* xdgConfigHome, const char* home);

// SettingsInConfigHome for this process: XDG_CONFIG_HOME, and HOME or, when
// that is not an absolute path, the home folder of the user's account.
SettingsLocation SettingsInConfigHome();

// The place this build keeps the settings file in, found anew on every call.
SettingsLocation SettingsFileLocation();
