#pragma once
// A list of handlers for one kind of notification, the C++ form of an event that
// callers subscribe to and unsubscribe from:
//
//   auto id = state.Complete().Add([](TrackEntry& e) { ... });
//   state.Complete().Remove(id);
//
// A handler may add or remove handlers, itself included, while it runs. A handler
// added during a notification first hears the next one; a handler removed during a
// notification is not called again, not even later in the same notification.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using HandlerId = uint32_t;  // 0 is never handed out

template <class... Args>
class HandlerList {
public:
    using Handler = std::function<void(Args...)>;

    HandlerId Add(Handler handler) {
        HandlerId id = nextId++;
        entries.push_back(std::make_unique<Entry>(Entry{id, std::move(handler), false}));
        return id;
    }

    // Returns false when no handler has that id (already removed, or never added).
    bool Remove(HandlerId id) {
        for (auto& e : entries) {
            if (e->id == id && !e->removed) {
                e->removed = true;
                Compact();
                return true;
            }
        }
        return false;
    }

    void Clear() {
        for (auto& e : entries) e->removed = true;
        Compact();
    }

    bool Empty() const {
        for (const auto& e : entries)
            if (!e->removed) return false;
        return true;
    }

    void Invoke(Args... args) {
        if (entries.empty()) return;
        // Entries live on the heap and are only erased when no call is running, so
        // a handler that adds or removes handlers never pulls the running one away.
        ++invoking;
        const size_t count = entries.size();
        for (size_t i = 0; i < count; ++i) {
            Entry* e = entries[i].get();
            if (!e->removed) e->handler(args...);
        }
        --invoking;
        Compact();
    }

private:
    struct Entry {
        HandlerId id;
        Handler   handler;
        bool      removed;
    };

    void Compact() {
        if (invoking > 0) return;
        std::erase_if(entries, [](const std::unique_ptr<Entry>& e) { return e->removed; });
    }

    std::vector<std::unique_ptr<Entry>> entries;
    HandlerId                           nextId   = 1;
    int                                 invoking = 0;
};

}  // namespace engine
