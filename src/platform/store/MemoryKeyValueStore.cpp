/*
 * Keeps each setting in one map as a variant of int and string, whose current alternative serves
 * as the key's type.
 */
#include "platform/store/MemoryKeyValueStore.h"

namespace engine {

bool MemoryKeyValueStore::Contains(std::string_view key) const { return values.find(key) != values.end(); }

std::optional<int> MemoryKeyValueStore::FindInt(std::string_view key) const {
    // The map's std::less<> lets find take the string_view without building a string.
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    // get_if gives null for a text, so GetInt falls back.
    if (const int* value = std::get_if<int>(&it->second)) return *value;
    return std::nullopt;
}

std::optional<std::string> MemoryKeyValueStore::FindString(std::string_view key) const {
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    if (const std::string* value = std::get_if<std::string>(&it->second)) return *value;
    return std::nullopt;
}

void MemoryKeyValueStore::WriteInt(std::string_view key, int value) {
    // Replaces value and type together: a key that held a text now holds an int.
    values.insert_or_assign(std::string(key), value);
}

void MemoryKeyValueStore::WriteString(std::string_view key, std::string_view value) {
    values.insert_or_assign(std::string(key), std::string(value));
}

void MemoryKeyValueStore::Erase(std::string_view key) {
    auto it = values.find(key);
    if (it != values.end()) values.erase(it);
}

void MemoryKeyValueStore::EraseAll() { values.clear(); }

}  // namespace engine
