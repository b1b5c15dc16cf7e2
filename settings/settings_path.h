#pragma once

#include <string>

// Full path of the settings file: the folder of the running executable plus
// "Pelutana.ini", found anew on every call. Raises EFOpenError naming
// "Pelutana.ini" when the executable's path cannot be found.
std::string SettingsFilePath();
