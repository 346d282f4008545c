/*
 * Stores listeners in the order they were added, under ids that count up from 1 and are not handed
 * out again after a removal, and runs them one by one.
 */
#include "platform/ui/ClickEvent.h"

#include <exception>
#include <string>

#include "platform/log/Debug.h"

namespace engine {

int ClickEvent::AddListener(Listener listener) {
    listeners.push_back({nextId, std::move(listener)});
    return nextId++;
}

void ClickEvent::RemoveListener(int id) {
    std::erase_if(listeners, [id](const Entry& e) { return e.id == id; });
}

void ClickEvent::RemoveAllListeners() { listeners.clear(); }

void ClickEvent::Invoke(std::string_view where) {
    // Looping over a copy keeps the iteration valid when a listener adds or removes entries; one
    // removed mid-call still runs this time.
    std::vector<Entry> snapshot = listeners;
    for (const Entry& e : snapshot) {
        if (!e.listener) continue;
        try {
            e.listener();
        } catch (const std::exception& ex) {
            Debug::LogError("click handler of " + std::string(where) + " failed: " + ex.what());
        } catch (...) {
            Debug::LogError("click handler of " + std::string(where) + " failed");
        }
    }
}

}  // namespace engine
