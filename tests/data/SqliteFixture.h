#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "TempDir.h"
#include "data/SqliteSettingsStore.h"
#include "foundation/SettingsStore.h"

namespace pomerel::test {

// Each test gets its own settings file in a fresh folder, installed as the game's store.
class SqliteFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        store = SqliteSettingsStore::Open(File());
        ASSERT_TRUE(store);
        SettingsStore::Install(store);
    }

    std::filesystem::path File() const { return dir / "settings.db"; }

    // Closes the file and opens it again, as a restart of the game does.
    void Reopen() {
        SettingsStore::Install(nullptr);
        store.reset();
        store = SqliteSettingsStore::Open(File());
        ASSERT_TRUE(store);
        SettingsStore::Install(store);
    }

    TempDir dir;
    std::shared_ptr<SqliteSettingsStore> store;
};

}  // namespace pomerel::test
