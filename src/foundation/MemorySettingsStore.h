#pragma once

#include <map>
#include <string>
#include <variant>

#include "foundation/SettingsStore.h"

namespace pomerel {

// Settings kept in memory only: lost when the process ends.  A key holds either a number or a text;
// reading it as the other kind gives the default, as the file store does.
class MemorySettingsStore : public SettingsStore {
public:
    int GetInt(std::string_view key, int defaultValue) override;
    void SetInt(std::string_view key, int value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void Save() override {}

private:
    std::map<std::string, std::variant<int, std::string>, std::less<>> values_;
};

}  // namespace pomerel
