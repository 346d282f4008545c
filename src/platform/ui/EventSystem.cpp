/*
 * Tracks one Pointer record per finger, from the touch that begins it to its end. OnPhase hooks
 * the input system, refreshes the layouts so that raycasts see current rectangles, then passes
 * each touch to Route. Route picks the handlers at the start of a touch and sends them the later
 * events; Lift closes the record, whether the touch ended, was canceled or vanished from the input
 * system.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/log/Debug.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerHandler.h"

namespace engine {
namespace {

// Walks from the hit object up through its parents and returns the first enabled component that
// accepts the event, so a touch on a child graphic reaches a handler on an ancestor. A null hit
// gives null.
Component* HandlerOf(GameObject* hit, bool drag) {
    for (GameObject* o = hit; o; o = o->parent())
        for (const auto& c : o->Components()) {
            auto* handler = dynamic_cast<PointerHandler*>(c.get());
            if (handler && c->IsEnabled() && (drag ? handler->ReceivesDrag() : handler->ReceivesPress()))
                return c.get();
        }
    return nullptr;
}

}  // namespace

// The shared pointer lives as long as this system, so a weak pointer to it tells the query whether
// the system still exists.
EventSystem::EventSystem() : self(std::make_shared<EventSystem*>(this)) {}

EventSystem::~EventSystem() = default;

EventSystem* EventSystem::Find() {
    return Runtime::HasCurrent() ? Runtime::Current().GetSystem<EventSystem>() : nullptr;
}

Component* EventSystem::PressHandlerOf(GameObject* hit) { return HandlerOf(hit, false); }
Component* EventSystem::DragHandlerOf(GameObject* hit) { return HandlerOf(hit, true); }

void EventSystem::Send(Component*              component, void (PointerHandler::*event)(const PointerEventData&),
                       const PointerEventData& data) {
    auto* handler = dynamic_cast<PointerHandler*>(component);
    if (!handler) return;
    try {
        (handler->*event)(data);
    } catch (const std::exception& ex) {
        Debug::LogError("pointer event on " + component->gameObject()->Path() + " failed: " + ex.what());
    } catch (...) {
        Debug::LogError("pointer event on " + component->gameObject()->Path() + " failed");
    }
}

bool EventSystem::IsPointerOverUI(int fingerId) const {
    if (!hooked) return false;
    for (const Touch& t : hooked->Touches())
        if (t.fingerId == fingerId) return Canvas::RaycastAll(Screen::ScreenToCanvas(t.position)) != nullptr;
    return false;
}

// Runs every input phase but registers the query only when the InputSystem instance has changed,
// including to null.
void EventSystem::HookInput() {
    InputSystem* input = Runtime::Current().GetSystem<InputSystem>();
    if (input == hooked) return;
    hooked = input;
    if (!input) return;
    // Held weakly: the runtime may drop this system before the InputSystem.
    std::weak_ptr<EventSystem*> weak = self;
    input->SetPointerOverUIQuery([weak](int fingerId) {
        auto alive = weak.lock();
        return alive && (*alive)->IsPointerOverUI(fingerId);
    });
}

void EventSystem::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Input) return;
    HookInput();
    if (!hooked) return;
    const std::vector<Touch>& touches = hooked->Touches();
    // Both must be empty to skip the work: with no touches left, a remembered finger still has to
    // be let go below.
    if (touches.empty() && pointers.empty()) return;
    Canvas::UpdateAllLayouts();
    // A copy: handlers may feed the input system (a tutorial replaying a tap).
    std::vector<Touch> now = touches;
    for (const Touch& touch : now) Route(touch);
    // Fingers the input system forgot without an end (a new input system, a reset) are let go.
    for (auto it = pointers.begin(); it != pointers.end();) {
        bool known = std::any_of(now.begin(), now.end(), [&](const Touch& t) { return t.fingerId == it->first; });
        if (known) {
            ++it;
            continue;
        }
        // Passing canceled as true sends the pointer up and the end of a drag, but no click.
        Lift(it->first, it->second, it->second.lastPosition, true);
        it = pointers.erase(it);
    }
}

void EventSystem::Route(const Touch& touch) {
    Vector2 at = Screen::ScreenToCanvas(touch.position);
    if (touch.phase == TouchPhase::Began) {
        Pointer     pointer;
        GameObject* hit          = Canvas::RaycastAll(at);
        // Both handlers are chosen once, here, and stay with the finger even when it moves off
        // them. Press and drag are looked up separately and may be different components.
        pointer.press            = PressHandlerOf(hit);
        pointer.drag             = DragHandlerOf(hit);
        pointer.pressPosition    = at;
        pointer.lastPosition     = at;
        pointers[touch.fingerId] = pointer;
        if (Component* press = pointer.press.Get())
            Send(press, &PointerHandler::OnPointerDown, {touch.fingerId, at, at, {}});
        return;
    }
    auto it = pointers.find(touch.fingerId);
    // A finger whose beginning was not routed here has no record, and its events are dropped.
    if (it == pointers.end()) return;
    Pointer&         pointer = it->second;
    PointerEventData data{touch.fingerId, at, pointer.pressPosition, at - pointer.lastPosition};
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
        // Movement that arrives together with the end is still reported, so the drag handler gets
        // the last position before OnEndDrag.
        if (data.delta != Vector2{} && pointer.dragging)
            if (Component* drag = pointer.drag.Get()) Send(drag, &PointerHandler::OnDrag, data);
        Lift(touch.fingerId, pointer, at, touch.phase == TouchPhase::Canceled);
        pointers.erase(it);
        return;
    }
    if (data.delta == Vector2{}) return;
    pointer.lastPosition = at;
    Component* drag      = pointer.drag.Get();
    // The distance is measured from the press position, not per frame: with a threshold of 10,
    // three moves of 4 in one direction start the drag on the third, at 12.
    if (drag && !pointer.dragging && Vector2::Distance(at, pointer.pressPosition) >= dragThreshold) {
        pointer.dragging = true;
        // The same movement goes out again as OnDrag below, so no distance is lost at the start of
        // a drag.
        Send(drag, &PointerHandler::OnBeginDrag, data);
        // A drag that another handler takes ends the press: the finger is scrolling, not pressing.
        if (Component* press = pointer.press.Get(); press && press != drag) {
            Send(press, &PointerHandler::OnPointerUp, data);
            pointer.press.Reset();
            pointer.eligibleForClick = false;
        }
    }
    if (pointer.dragging && drag) Send(drag, &PointerHandler::OnDrag, data);
}

// Sends pointer up, then a click if it is due, then the end of a drag. A handler that took both
// the press and the drag can still get a click after dragging, since only a drag by another
// handler clears eligibleForClick.
void EventSystem::Lift(int fingerId, Pointer& pointer, Vector2 position, bool canceled) {
    PointerEventData data{fingerId, position, pointer.pressPosition, {}};
    if (Component* press = pointer.press.Get()) {
        Send(press, &PointerHandler::OnPointerUp, data);
        // A click needs the finger to lift over the handler it pressed.
        if (!canceled && pointer.eligibleForClick && PressHandlerOf(Canvas::RaycastAll(position)) == press)
            Send(press, &PointerHandler::OnPointerClick, data);
    }
    if (pointer.dragging)
        if (Component* drag = pointer.drag.Get()) Send(drag, &PointerHandler::OnEndDrag, data);
}

}  // namespace engine
