#pragma once
// Routes fingers to the interface. Once per frame, in the input phase (after
// the InputSystem has made this frame's touches; add it to the runtime after
// the InputSystem), it lays out every canvas and turns each touch into
// pointer events for the topmost raycast target under the finger (see
// PointerHandler.h for which handler gets what, and Canvas::Raycast for what
// can be hit). It also answers InputSystem::IsPointerOverUI: true while a
// raycast target is under the finger, so that the game ignores touches that
// land on the interface.
//
//   runtime.AddSystem(std::make_unique<InputSystem>());
//   runtime.AddSystem(std::make_unique<EventSystem>());
//
// Handlers run inside the input phase; an exception thrown by one is logged
// and goes no further.
#include <memory>
#include <unordered_map>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/time/Runtime.h"
#include "platform/ui/PointerEventData.h"

namespace engine {

class Component;
class InputSystem;
class PointerHandler;
struct Touch;

class EventSystem final : public System {
public:
    // Canvas pixels a finger must move before a press becomes a drag.
    float dragThreshold = 10;

    EventSystem();
    ~EventSystem() override;

    static EventSystem* Find();

    bool IsPointerOverUI(int fingerId) const;

    // The first handler at or above `hit` that takes presses (or drags), as a component.
    static Component* PressHandlerOf(GameObject* hit);
    static Component* DragHandlerOf(GameObject* hit);
    // Calls `event` on the handler behind `component`, logging what it throws.
    static void Send(Component*              component, void (PointerHandler::*event)(const PointerEventData&),
                     const PointerEventData& data);

    void OnPhase(FramePhase phase) override;

private:
    struct Pointer {
        Ref<Component> press;
        Ref<Component> drag;
        Vector2        pressPosition{};
        Vector2        lastPosition{};
        bool           dragging         = false;
        bool           eligibleForClick = true;
    };
    void Route(const Touch& touch);
    void Lift(int fingerId, Pointer& pointer, Vector2 position, bool canceled);
    void HookInput();

    std::unordered_map<int, Pointer> pointers;
    InputSystem*                     hooked = nullptr;
    std::shared_ptr<EventSystem*>    self;  // the pointer-over-UI query holds it weakly
};

}  // namespace engine
