#pragma once
// The click handlers of a button.
//
//   button->onClick.AddListener([this] { StartGame(); });
//
// Invoke calls every listener in the order added; listeners added or removed
// during a call take effect on the next one. A listener that throws is logged
// (naming `where`) and the others still run, so a broken handler cannot take
// the frame down.
#include <functional>
#include <string_view>
#include <vector>

namespace engine {

class ClickEvent {
public:
    using Listener = std::function<void()>;

    // Returns an id for RemoveListener.
    int    AddListener(Listener listener);
    void   RemoveListener(int id);
    void   RemoveAllListeners();
    size_t ListenerCount() const { return listeners.size(); }

    void Invoke(std::string_view where = {});

private:
    struct Entry {
        int      id;
        Listener listener;
    };
    std::vector<Entry> listeners;
    int                nextId = 1;
};

}  // namespace engine
