#pragma once
// The game's settings store: string keys, each holding an int or a text, like a
// phone's preferences. Every write is visible to the next read at once.
//
//   store.SetInt("Money", 1200);
//   int money = store.GetInt("Money", 1000);      // 1200
//   store.GetString("Money", "none");              // "none": the key holds an int
//
// A value keeps the type it was last written with; reading it as the other type
// returns the fallback. Backends: SqliteKeyValueStore (the save file) and
// MemoryKeyValueStore (tests). Not thread-safe: use it from the game thread.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    bool        HasKey(std::string_view key) const { return Contains(key); }
    int         GetInt(std::string_view key, int fallback = 0) const { return FindInt(key).value_or(fallback); }
    std::string GetString(std::string_view key, std::string_view fallback = "") const {
        std::optional<std::string> text = FindString(key);
        return text ? std::move(*text) : std::string(fallback);
    }
    // Nothing when the key is missing or holds the other type (or, in the save
    // file, anything else a hand-edited file may hold).
    std::optional<int>         TryGetInt(std::string_view key) const { return FindInt(key); }
    std::optional<std::string> TryGetString(std::string_view key) const { return FindString(key); }
    // The stored value as text, for telling what a key holds: a text as it is, a
    // number in decimal, "NULL" for SQL's null, nothing for a missing key.
    std::optional<std::string> StoredText(std::string_view key) const { return FindAnyAsText(key); }
    void                       SetInt(std::string_view key, int value) { WriteInt(key, value); }
    void                       SetString(std::string_view key, std::string_view value) { WriteString(key, value); }
    void                       DeleteKey(std::string_view key) { Erase(key); }
    void                       DeleteAll() { EraseAll(); }

    // The writes `writes` makes land together or not at all, also across a kill:
    //
    //   store.WriteTogether([&] { store.SetInt("Money", money); store.SetString("Paid", ids); });
    //
    // Reads inside see the writes made so far. True when they were kept; false
    // when the backend dropped the group (logged). A nested call joins the outer
    // one and answers true. An exception from `writes` ends the group unkept (the save
    // file rolls it back; memory keeps what was written) and is passed on.
    bool WriteTogether(const std::function<void()>& writes) {
        if (groupDepth++ == 0) BeginWrites();
        try {
            writes();
        } catch (...) {
            if (--groupDepth == 0) EndWrites(false);
            throw;
        }
        return --groupDepth != 0 || EndWrites(true);
    }

protected:
    // Backends answer "absent" for a missing key and for a key of the other type;
    // the public getters turn that into the caller's fallback (kept out of the
    // virtual calls, since default arguments of virtual functions bind statically).
    virtual bool                       Contains(std::string_view key) const   = 0;
    virtual std::optional<int>         FindInt(std::string_view key) const    = 0;
    virtual std::optional<std::string> FindString(std::string_view key) const = 0;
    virtual std::optional<std::string> FindAnyAsText(std::string_view key) const {
        if (std::optional<int> number = FindInt(key)) return std::to_string(*number);
        return FindString(key);
    }
    virtual void WriteInt(std::string_view key, int value)                 = 0;
    virtual void WriteString(std::string_view key, std::string_view value) = 0;
    virtual void Erase(std::string_view key)                               = 0;
    virtual void EraseAll()                                                = 0;
    // A backend whose single writes are already all-or-nothing in one process
    // (memory) needs neither; the save file makes one transaction of the group.
    virtual void BeginWrites() {}
    virtual bool EndWrites(bool keep) { return keep; }

private:
    int groupDepth = 0;
};

}  // namespace engine
