#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "settings/ini_flag.h"
#include "settings/ini_store.h"

using namespace kazeruno;

// Any bytes as a settings file: the written form must read back as the same
// store and write as the same bytes, and a written flag must read back.
namespace {

void Check(bool condition) {
    if (!condition)
        std::abort();
}

void CheckRoundTrip(const TIniStore& store) {
    const std::string written = store.ToText();
    const TIniStore again = TIniStore::FromText(written);
    Check(again == store);
    Check(again.ToText() == written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    TIniStore store = TIniStore::FromText(text);
    CheckRoundTrip(store);

    const bool before = ReadFlag(store, "option", "autoclose", false);
    WriteFlag(store, "option", "autoclose", !before);
    Check(ReadFlag(store, "option", "autoclose", before) == !before);
    CheckRoundTrip(store);
    return 0;
}
