#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace pomerel {

// The stored-settings facility: whole numbers and texts by key, each with a default for a key that
// is not there.  The game installs its file-backed store at start; until then (and in tests that do
// not install one) an in-memory store serves.
class SettingsStore {
  public:
    virtual ~SettingsStore() = default;

    virtual int GetInt(std::string_view key, int defaultValue) = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    // Writes several numbers that belong together (a stock and its diff counter) as one change: a
    // crash leaves all of them or none.  The default writes them one by one.
    virtual void SetInts(std::initializer_list<std::pair<std::string_view, int>> values);
    virtual bool HasKey(std::string_view key) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    // Makes every write so far durable.  Stores that commit each write as it is made may do nothing.
    virtual void Save() = 0;

    static SettingsStore& Current();
    // Installs the store the game uses from now on; nullptr goes back to a fresh in-memory store.
    static void Install(std::shared_ptr<SettingsStore> store);
};

}  // namespace pomerel
