/*
 * Turns raw finger and key events into one consistent state per frame. The Finger and Key methods
 * only queue; OnPhase, in the Input phase, ages the old touches, then lets Apply replay the queue
 * in order. An event that would hide a Began or Ended from the game is deferred and replayed first
 * next frame. The static Input calls read the result through the current runtime's InputSystem.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cassert>

namespace engine {

void InputSystem::FingerDown(int fingerId, Vector2 p) {
    if (fingerObserver) fingerObserver(fingerId, "down", p);
    queued.push_back({EventKind::Down, fingerId, p});
}
void InputSystem::FingerMove(int fingerId, Vector2 p) {
    if (fingerObserver) fingerObserver(fingerId, "move", p);
    queued.push_back({EventKind::Move, fingerId, p});
}
void InputSystem::FingerUp(int fingerId, Vector2 p) {
    if (fingerObserver) fingerObserver(fingerId, "up", p);
    queued.push_back({EventKind::Up, fingerId, p});
}
void InputSystem::CancelAll() { queued.push_back({EventKind::Cancel, -1, {}}); }
void InputSystem::KeyPressed(int key) { queued.push_back({EventKind::KeyDown, key, {}}); }
void InputSystem::KeyReleased(int key) { queued.push_back({EventKind::KeyUp, key, {}}); }

void InputSystem::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Input) return;
    // Ended and Canceled touches were visible for one frame; they go before new events arrive, so
    // the finger id is free again.
    std::erase_if(touches,
                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    // A finger that gets no event this frame stays Stationary with zero delta.
    for (Touch& t : touches) {
        t.phase         = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    // Only the edges are per frame; held lives on until the key is released.
    pressedThisFrame.clear();
    releasedThisFrame.clear();

    std::vector<Event> events;
    // Leaves the queue empty, so that deferred events can go back in at its front.
    events.swap(queued);
    std::vector<Event> deferred;
    for (const Event& e : events) Apply(e, deferred);
    // Whatever could not happen this frame (a lift right after the press) waits.
    queued.insert(queued.begin(), deferred.begin(), deferred.end());
}

void InputSystem::Apply(const Event& e, std::vector<Event>& deferred) {
    // Looks a finger up afresh for each event, since earlier events of the same frame may have
    // added touches.
    auto find = [&](int id) {
        return std::find_if(touches.begin(), touches.end(), [id](const Touch& t) { return t.fingerId == id; });
    };
    // Once one event of a finger waits, its later events wait behind it.
    bool blocked = std::any_of(deferred.begin(), deferred.end(), [&](const Event& d) { return d.id == e.id; });
    switch (e.kind) {
        case EventKind::Down: {
            auto it = find(e.id);
            // A new press of a finger that ended this frame must wait, or its Ended would be
            // overwritten. Down, Up, Down queued together therefore shows Began, then Ended, then
            // Began on three successive frames.
            if (blocked || (it != touches.end() && (it->phase == TouchPhase::Ended))) {
                deferred.push_back(e);
            } else if (it == touches.end()) {
                touches.push_back({e.id, e.position, {}, TouchPhase::Began});
            } else {
                // A second Down of a finger already on the screen counts as a move, so one id
                // never has two touches.
                it->deltaPosition += e.position - it->position;
                it->position = e.position;
                if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
            }
            break;
        }
        case EventKind::Move: {
            auto it = find(e.id);
            if (blocked) {
                deferred.push_back(e);
            } else if (it != touches.end() && it->phase != TouchPhase::Ended) {
                // Deltas add up over the frame: moves from x = 10 to 14 and then 20 give 4 + 6 =
                // 10. A finger that began this frame keeps Began even when it moves; a move of an
                // unknown finger is ignored.
                it->deltaPosition += e.position - it->position;
                it->position = e.position;
                if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
            }
            break;
        }
        case EventKind::Up: {
            auto it = find(e.id);
            // The press has to be seen for one frame first, so the lift waits; next frame the
            // touch is no longer Began and the lift goes through.
            if (blocked || (it != touches.end() && it->phase == TouchPhase::Began)) {
                deferred.push_back(e);
            } else if (it != touches.end()) {
                // The distance covered up to the lift still counts in the last frame's delta.
                it->deltaPosition += e.position - it->position;
                it->position = e.position;
                it->phase    = TouchPhase::Ended;
            }
            break;
        }
        case EventKind::Cancel:
            for (Touch& t : touches) t.phase = TouchPhase::Canceled;
            // Waiting finger events belong to touches that are now canceled, so they are dropped
            // rather than replayed next frame.
            std::erase_if(deferred,
                          [](const Event& d) { return d.kind != EventKind::KeyDown && d.kind != EventKind::KeyUp; });
            break;
        case EventKind::KeyDown:
            // Repeated presses of a held key do not count as new ones. Press and release in one
            // frame set both edges, though GetKey is already false.
            if (!held.count(e.id)) pressedThisFrame.insert(e.id);
            held.insert(e.id);
            break;
        case EventKind::KeyUp:
            if (held.erase(e.id)) releasedThisFrame.insert(e.id);
            break;
    }
}

InputSystem& Input::System() {
    InputSystem* s = Runtime::Current().GetSystem<InputSystem>();
    assert(s && "the host adds an InputSystem to the runtime");
    return *s;
}

// Without an input system this reports no touches, and the key queries report false, whereas
// GetTouch needs the system and a valid index.
int Input::touchCount() {
    InputSystem* s = Runtime::Current().GetSystem<InputSystem>();
    return s ? static_cast<int>(s->Touches().size()) : 0;
}

Touch Input::GetTouch(int index) {
    const auto& all = System().Touches();
    assert(index >= 0 && index < static_cast<int>(all.size()));
    return all[static_cast<size_t>(index)];
}

bool Input::GetKey(int key) {
    InputSystem* s = Runtime::Current().GetSystem<InputSystem>();
    return s && s->GetKey(key);
}

bool Input::GetKeyDown(int key) {
    InputSystem* s = Runtime::Current().GetSystem<InputSystem>();
    return s && s->GetKeyDown(key);
}

bool Input::IsPointerOverUI(int fingerId) {
    InputSystem* s = Runtime::Current().GetSystem<InputSystem>();
    return s && s->IsPointerOverUI(fingerId);
}

}  // namespace engine
