// Every other test of the game runs on the in-memory settings; the game runs on the file.  The two
// must answer every call alike.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TempDir.h"
#include "data/SqliteSettingsStore.h"
#include "foundation/MemorySettingsStore.h"

namespace pomerel {
namespace {

// Runs the same calls on a store and writes down every answer.
std::vector<std::string> Answers(SettingsStore& store) {
    std::vector<std::string> out;
    auto note = [&out](const std::string& what) { out.push_back(what); };
    note(std::to_string(store.GetInt("COIN", 200)));
    store.SetInt("COIN", 150);
    store.SetString("NAME", "Kim");
    note(std::to_string(store.GetInt("COIN", 200)));
    note(store.GetString("COIN", "text default"));   // a number read as text
    note(std::to_string(store.GetInt("NAME", -1)));  // a text read as a number
    note(std::to_string(store.HasKey("NAME")) + std::to_string(store.HasKey("name")));
    store.SetString("COIN", "now a text");  // a key changes kind with its last write
    note(store.GetString("COIN", ""));
    note(std::to_string(store.GetInt("COIN", 7)));
    store.SetString("EMPTY", "");
    note(std::to_string(store.HasKey("EMPTY")) + store.GetString("EMPTY", "default"));
    store.DeleteKey("NAME");
    store.DeleteKey("NEVER");
    note(std::to_string(store.HasKey("NAME")) + store.GetString("NAME", "gone"));
    store.SetInts(
        {{"ITEM_BOMB", 4}, {"ITEM_BOMB_DIFF", 1}, {"ITEM_BOMB", 5}});  // the last write of a key wins
    note(std::to_string(store.GetInt("ITEM_BOMB", 0)) + "/" +
         std::to_string(store.GetInt("ITEM_BOMB_DIFF", 0)));
    store.SetInts({});
    store.SetInt("MIN", -2147483647 - 1);
    note(std::to_string(store.GetInt("MIN", 0)));
    store.Save();
    store.DeleteAll();
    note(std::to_string(store.HasKey("COIN")) + std::to_string(store.HasKey("MIN")) +
         std::to_string(store.GetInt("COIN", 200)));
    return out;
}

TEST(StoreAgreement, TheFileAndTheMemoryStoreAnswerAlike) {
    test::TempDir dir;
    auto file = SqliteSettingsStore::Open(dir / "settings.db");
    ASSERT_TRUE(file);
    MemorySettingsStore memory;
    EXPECT_EQ(Answers(*file), Answers(memory));
}

}  // namespace
}  // namespace pomerel
