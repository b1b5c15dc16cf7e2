#include "settings/auto_close.h"

#include "platform/exceptions.h"
#include "platform/system_error.h"
#include "settings/ini_flag.h"
#include "settings/ini_store.h"
#include "settings/read_whole_file.h"
#include "settings/replace_file.h"
#include "settings/settings_folder.h"

namespace kazeruno {

namespace {
constexpr char kSection[] = "option";
constexpr char kKey[] = "autoclose";

// A folder that cannot be made means the file cannot be created; the folder
// and its reason stay with the failure as its cause.
void WriteBack(const std::string& path, const TIniStore& store, TMissingFolders folders) {
    if (folders == TMissingFolders::Make) {
        try {
            MakeSettingsFolder(path);
        } catch (const ESystemError&) {
            std::throw_with_nested(EFCreateError(path));
        }
    }
    ReplaceFile(path, store.ToText());
}

}  // namespace

void LoadAutoCloseFrom(const std::string& path, const std::function<void(bool)>& setChecked,
                       TMissingFolders folders) {
    const TIniStore store = TIniStore::FromText(ReadWholeFile(path));
    setChecked(ReadFlag(store, kSection, kKey, false));
    // Written back although unchanged: every start leaves the file in written form.
    WriteBack(path, store, folders);
}

void SaveAutoCloseTo(const std::string& path, bool value, TMissingFolders folders) {
    TIniStore store = TIniStore::FromText(ReadWholeFile(path));
    WriteFlag(store, kSection, kKey, value);
    WriteBack(path, store, folders);
}

void SaveAutoClose(bool value) {
    const TSettingsLocation place = SettingsFileLocation();
    SaveAutoCloseTo(place.File, value, place.Folders);
}

}  // namespace kazeruno
