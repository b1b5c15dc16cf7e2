#include "settings/auto_close.h"

#include "platform/exceptions.h"
#include "settings/ini_flag.h"
#include "settings/ini_store.h"
#include "settings/make_folders.h"
#include "settings/read_whole_file.h"
#include "settings/replace_file.h"

namespace {
constexpr char kSection[] = "option";
constexpr char kKey[] = "autoclose";

// A folder that cannot be made means the file cannot be created.
void WriteBack(const std::string& path, const IniStore& store, MissingFolders folders) {
    if (folders == MissingFolders::Make && !MakeFoldersAbove(path))
        throw EFCreateError(path);
    ReplaceFile(path, store.ToText());
}

}  // namespace

void LoadAutoCloseFrom(const std::string& path, const std::function<void(bool)>& setChecked,
                       MissingFolders folders) {
    const IniStore store = IniStore::FromText(ReadWholeFile(path));
    setChecked(ReadFlag(store, kSection, kKey, false));
    // Written back although unchanged: every start leaves the file in written form.
    WriteBack(path, store, folders);
}

void SaveAutoCloseTo(const std::string& path, bool value, MissingFolders folders) {
    IniStore store = IniStore::FromText(ReadWholeFile(path));
    WriteFlag(store, kSection, kKey, value);
    WriteBack(path, store, folders);
}

void SaveAutoClose(bool value) {
    const SettingsLocation place = SettingsFileLocation();
    SaveAutoCloseTo(place.file, value, place.folders);
}
