#pragma once
// Touches, mouse and development keys, as the game reads them each frame.
//
// Positions are screen pixels, origin bottom-left, y up (see render/Screen.h).
// The host feeds raw events (SDL finger and mouse events, or a script's
// synthetic touches) into the InputSystem between frames; at the start of each
// frame the system turns them into this frame's touches:
//   Began on the frame a finger goes down, Moved when it moved since the last
//   frame, Stationary when it did not, Ended on the frame it was lifted (then it
//   is gone), Canceled when the host cancels it (the app lost focus).
// A finger that goes down and up between two frames still reports Began on one
// frame and Ended on the next, so a quick tap is never lost.
// The mouse is finger 0 on the desktop.
#include <functional>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/time/Runtime.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int        fingerId = 0;
    Vector2    position{};
    Vector2    deltaPosition{};
    TouchPhase phase = TouchPhase::Began;
};

// Key codes of the development keys: printable keys are their lowercase
// character ('a', '1', ' '); the others are named here. Android's back key
// arrives as KeyEscape.
enum KeyCode : int {
    KeyEscape = 27,
    KeyReturn = 13,
    KeySpace  = ' ',
    KeyF1     = 0x1000 + 1,  // F1 ... F12 are 0x1000 + n
    KeyF2     = 0x1000 + 2,
    KeyF3     = 0x1000 + 3,
    KeyF11    = 0x1000 + 11,
    KeyLeft   = 0x2000,
    KeyRight,
    KeyUp,
    KeyDown,
};

class InputSystem final : public System {
public:
    void FingerDown(int fingerId, Vector2 screenPosition);
    void FingerMove(int fingerId, Vector2 screenPosition);
    void FingerUp(int fingerId, Vector2 screenPosition);
    void CancelAll();
    void KeyPressed(int key);
    void KeyReleased(int key);

    const std::vector<Touch>& Touches() const { return touches; }
    bool                      GetKey(int key) const { return held.count(key) > 0; }
    bool                      GetKeyDown(int key) const { return pressedThisFrame.count(key) > 0; }
    bool                      GetKeyUp(int key) const { return releasedThisFrame.count(key) > 0; }

    // The interface answers whether a finger is over an element that takes clicks.
    using PointerOverUIQuery = std::function<bool(int fingerId)>;
    void SetPointerOverUIQuery(PointerOverUIQuery query) { overUI = std::move(query); }
    bool IsPointerOverUI(int fingerId) const { return overUI && overUI(fingerId); }

    // Told of every finger event as it is queued, whatever sent it (the window, a script, a bot):
    // the session recorder writes them down. Phases are "down", "move" and "up".
    using FingerObserver = std::function<void(int fingerId, const char* phase, Vector2 screenPosition)>;
    void SetFingerObserver(FingerObserver observer) { fingerObserver = std::move(observer); }

    // The platform's way out of the app, asked for by the game's back key where it
    // has nothing left to close: on Android the app goes to the background as the
    // system's back does; the desktop ignores it. The host takes the request.
    void RequestLeaveApp() { leaveAppRequested = true; }
    bool TakeLeaveAppRequest() { return std::exchange(leaveAppRequested, false); }

    void OnPhase(FramePhase phase) override;

private:
    enum class EventKind { Down, Move, Up, Cancel, KeyDown, KeyUp };
    struct Event {
        EventKind kind;
        int       id;
        Vector2   position;
    };
    void Apply(const Event& e, std::vector<Event>& deferred);

    std::vector<Event>      queued;
    std::vector<Touch>      touches;
    std::unordered_set<int> held, pressedThisFrame, releasedThisFrame;
    PointerOverUIQuery      overUI;
    FingerObserver          fingerObserver;
    bool                    leaveAppRequested = false;
};

// Facade over the current runtime's InputSystem.
class Input {
public:
    static int          touchCount();
    static Touch        GetTouch(int index);
    static bool         GetKey(int key);
    static bool         GetKeyDown(int key);
    static bool         IsPointerOverUI(int fingerId);
    static InputSystem& System();
};

}  // namespace engine
