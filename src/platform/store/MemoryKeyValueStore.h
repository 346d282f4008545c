#pragma once
// A settings store that lives in memory only: for tests and for a run that must
// not touch the disk. Same typing rules as every KeyValueStore.
#include "platform/store/KeyValueStore.h"

#include <functional>
#include <map>
#include <string>
#include <variant>

namespace engine {

class MemoryKeyValueStore final : public KeyValueStore {
protected:
    bool                       Contains(std::string_view key) const override;
    std::optional<int>         FindInt(std::string_view key) const override;
    std::optional<std::string> FindString(std::string_view key) const override;
    void                       WriteInt(std::string_view key, int value) override;
    void                       WriteString(std::string_view key, std::string_view value) override;
    void                       Erase(std::string_view key) override;
    void                       EraseAll() override;

private:
    std::map<std::string, std::variant<int, std::string>, std::less<>> values;
};

}  // namespace engine
