#pragma once

#include <functional>
#include <string>

#include "settings/settings_location.h"

namespace kazeruno {

// The quit-after-creating option, kept in "Pelutana.ini" (where, the build
// decides: see SettingsFileLocation), section "option", key "autoclose". Every
// call builds its own store from the file and releases it before returning,
// also on failure.

// Passes the option read from the file at path to setChecked, then writes the
// file back in written form, first making missing folders above it when
// folders says so. Raises EFOpenError (setChecked not called, nothing
// written), or EFCreateError or EWriteError (setChecked already called).
void LoadAutoCloseFrom(const std::string& path, const std::function<void(bool)>& setChecked,
                       TMissingFolders folders = TMissingFolders::Refuse);

// Stores value in the file at path, keeping everything else that the file now
// holds; missing folders as LoadAutoCloseFrom. Raises EFOpenError (nothing
// written), EFCreateError or EWriteError.
void SaveAutoCloseTo(const std::string& path, bool value,
                     TMissingFolders folders = TMissingFolders::Refuse);

// Sets checkBox (anything with SetChecked(bool)) from the settings file, then
// writes the file back; raises as LoadAutoCloseFrom.
template <class CheckBox>
void LoadAutoClose(CheckBox& checkBox) {
    const TSettingsLocation place = SettingsFileLocation();
    LoadAutoCloseFrom(
        place.File, [&checkBox](bool on) { checkBox.SetChecked(on); }, place.Folders);
}

// Stores value in the settings file; raises as SaveAutoCloseTo.
void SaveAutoClose(bool value);

}  // namespace kazeruno
