/*
 * Keeps all settings in one ordered map, where the last write to a key decides whether it holds a
 * number or a text.
 */
#include "foundation/MemorySettingsStore.h"

namespace pomerel {

int MemorySettingsStore::GetInt(std::string_view key, int defaultValue) {
    // The map's transparent comparison lets find take the string_view without building a string.
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // get_if gives null for a text, so the default is returned and nothing is thrown.
    if (const int* v = std::get_if<int>(&it->second)) return *v;
    return defaultValue;
}

void MemorySettingsStore::SetInt(std::string_view key, int value) { values_[std::string(key)] = value; }

std::string MemorySettingsStore::GetString(std::string_view key, std::string_view defaultValue) {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
    return std::string(defaultValue);
}

void MemorySettingsStore::SetString(std::string_view key, std::string_view value) {
    values_[std::string(key)] = std::string(value);
}

// True for either kind, so GetInt may still give its default for a key that exists.
bool MemorySettingsStore::HasKey(std::string_view key) { return values_.find(key) != values_.end(); }

void MemorySettingsStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

void MemorySettingsStore::DeleteAll() { values_.clear(); }

}  // namespace pomerel
