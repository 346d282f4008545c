#pragma once
// A component that takes pointer events from the EventSystem implements this
// next to Component (class Button : public Component, public PointerHandler).
//
// A finger that goes down on a raycast target looks up the hierarchy from the
// element it hit: the first handler that ReceivesPress() gets OnPointerDown
// and, when the finger lifts, OnPointerUp, then OnPointerClick if the finger
// lifts over the same handler. The first handler that ReceivesDrag() gets
// OnBeginDrag once the finger has moved past the drag threshold, then OnDrag
// per move and OnEndDrag at the lift; a drag handled elsewhere than the press
// ends the press without a click (a finger that scrolls a list does not press
// the button it started on). Handlers decide themselves whether they are
// interactable: a handler that is not still swallows the event.
#include "platform/ui/PointerEventData.h"

namespace engine {

class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    virtual bool ReceivesPress() const { return false; }
    virtual bool ReceivesDrag() const { return false; }

    virtual void OnPointerDown(const PointerEventData& /*event*/) {}
    virtual void OnPointerUp(const PointerEventData& /*event*/) {}
    virtual void OnPointerClick(const PointerEventData& /*event*/) {}
    virtual void OnBeginDrag(const PointerEventData& /*event*/) {}
    virtual void OnDrag(const PointerEventData& /*event*/) {}
    virtual void OnEndDrag(const PointerEventData& /*event*/) {}
};

}  // namespace engine
