#include "foundation/SettingsStore.h"

#include "foundation/MemorySettingsStore.h"

namespace pomerel {

namespace {
std::shared_ptr<SettingsStore>& Installed() {
    static std::shared_ptr<SettingsStore> store = std::make_shared<MemorySettingsStore>();
    return store;
}
}  // namespace

SettingsStore& SettingsStore::Current() { return *Installed(); }

void SettingsStore::Install(std::shared_ptr<SettingsStore> store) {
    Installed() = store ? std::move(store) : std::make_shared<MemorySettingsStore>();
}

}  // namespace pomerel
