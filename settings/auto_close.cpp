#include "settings/auto_close.h"

#include "settings/ini_flag.h"
#include "settings/ini_store.h"
#include "settings/read_whole_file.h"
#include "settings/replace_file.h"

namespace {
constexpr char kSection[] = "option";
constexpr char kKey[] = "autoclose";
}  // namespace

void LoadAutoCloseFrom(const std::string& path, const std::function<void(bool)>& setChecked) {
    const IniStore store = IniStore::FromText(ReadWholeFile(path));
    setChecked(ReadFlag(store, kSection, kKey, false));
    // Written back although unchanged: every start leaves the file in written form.
    ReplaceFile(path, store.ToText());
}

void SaveAutoCloseTo(const std::string& path, bool value) {
    IniStore store = IniStore::FromText(ReadWholeFile(path));
    WriteFlag(store, kSection, kKey, value);
    ReplaceFile(path, store.ToText());
}

void SaveAutoClose(bool value) {
    SaveAutoCloseTo(SettingsFilePath(), value);
}
