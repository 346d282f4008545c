#pragma once
// Reads a parsed JSON document field by field; every fault throws a JsonError that
// names the file and the path to the value ("[3].Monster[1].ID").
//
//   nlohmann::json doc = ParseJson(text, "Level.json");   // JsonError on bad syntax
//   JsonCursor     rows(doc, "Level.json");
//   for (size_t i = 0; i < rows.Size(); ++i) {
//       JsonCursor row = rows.At(i);
//       int  id    = row.Get<int>("ID");                     // required
//       auto waves = row["Monster"].As<std::vector<int>>();
//       bool boss  = row.Get("Boss", false);                 // optional: absent or null gives the fallback
//       if (id <= 0) row["ID"].Fail("must be positive");
//   }
//
// As/Get read int, int64_t, float, double, bool, std::string and std::vector of
// those. Types are strict: an integer field does not take 2.5 or "2" (a number
// field takes integers), and a value outside the target's range is an error.
// A cursor points into the document; keep the document alive while using it.
#include "platform/io/JsonError.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The limits of a file the game reads: a longer text or a deeper nesting of arrays
// and objects is refused before it is built (a damaged or hostile file cannot
// exhaust the memory or the stack of the phone).
inline constexpr std::size_t MaxJsonBytes = 16u << 20;
inline constexpr std::size_t MaxJsonDepth = 64;

// Parses a whole document. A syntax error names the file, line and column; a number
// too large for a double and a nesting past MaxJsonDepth name the path to the value,
// a text past MaxJsonBytes is refused whole.
nlohmann::json ParseJson(std::string_view text, const std::string& fileName);

class JsonCursor {
public:
    JsonCursor(const nlohmann::json& value, std::string file, std::string path = {});
    JsonCursor(const nlohmann::json&& value, std::string file, std::string path = {}) = delete;

    JsonCursor operator[](std::string_view key) const;  // a required field of an object
    JsonCursor At(size_t index) const;                  // an element of an array
    size_t     Size() const;                            // of an array or an object
    bool       Has(std::string_view key) const;         // on an object only
    bool       IsNull() const { return value->is_null(); }

    template <class T>
    T As() const {
        T result{};
        ReadInto(result);
        return result;
    }
    template <class T>
    T Get(std::string_view key) const {
        return (*this)[key].template As<T>();
    }
    template <class T>
    T Get(std::string_view key, T fallback) const {
        if (!HasValue(key)) return fallback;
        return (*this)[key].template As<T>();
    }
    std::string Get(std::string_view key, const char* fallback) const { return Get<std::string>(key, fallback); }

    [[noreturn]] void Fail(const std::string& message) const;

    const nlohmann::json& Value() const { return *value; }
    const std::string&    File() const { return file; }
    const std::string&    Path() const { return path; }

private:
    bool HasValue(std::string_view key) const;  // present and not null

    void ReadInto(int& out) const;
    void ReadInto(std::int64_t& out) const;
    void ReadInto(float& out) const;
    void ReadInto(double& out) const;
    void ReadInto(bool& out) const;
    void ReadInto(std::string& out) const;
    template <class T>
    void ReadInto(std::vector<T>& out) const {
        const size_t size = ArraySize();
        out.clear();
        out.reserve(size);
        for (size_t i = 0; i < size; ++i) out.push_back(At(i).template As<T>());
    }
    size_t ArraySize() const;

    const nlohmann::json* value;
    std::string           file;
    std::string           path;
};

}  // namespace engine
