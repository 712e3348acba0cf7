/*
 * Holds the process-wide store, created in memory on first use, and the one-by-one default of
 * SetInts.
 */
#include "foundation/SettingsStore.h"

#include "foundation/MemorySettingsStore.h"

namespace pomerel {

namespace {
std::shared_ptr<SettingsStore>& Installed() {
    static std::shared_ptr<SettingsStore> store = std::make_shared<MemorySettingsStore>();
    return store;
}
}  // namespace

void SettingsStore::SetInts(std::initializer_list<std::pair<std::string_view, int>> values) {
    for (const auto& [key, value] : values) SetInt(key, value);
}

SettingsStore& SettingsStore::Current() { return *Installed(); }

// Replacing the store drops this reference to the old one, so do not keep a reference from
// Current() across a call.
void SettingsStore::Install(std::shared_ptr<SettingsStore> store) {
    Installed() = store ? std::move(store) : std::make_shared<MemorySettingsStore>();
}

}  // namespace pomerel
