#pragma once
#include "engine/core/Math.h"

namespace ws {
class Object;
}

namespace ws::ui {

// What a pointer event tells its handler.
struct PointerEventData {
    int pointerId = 0;
    Vec2 position{0.0f};       // screen pixels, origin at the bottom-left
    Vec2 delta{0.0f};          // movement since this pointer's previous event
    Vec2 pressPosition{0.0f};  // where the press that this event belongs to began
    // The camera that saw the press: none for screen-space canvases, the only kind there is.
    const Object* pressCamera = nullptr;
    bool scripted = false;  // a click from an input script or a test, not a real pointer
};

// Implemented by components that take pointer events (next to ws::Component).
// A press goes to the topmost element under the pointer and from there up the
// parents to the first object with an enabled handler; every enabled handler
// component of that object gets it. Drags and the release go to the same
// object, a click follows the release when it lands on that object again.
// Disabled components and inactive objects get nothing.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void onPointerDown(const PointerEventData&) {}
    virtual void onDrag(const PointerEventData&) {}
    virtual void onPointerUp(const PointerEventData&) {}
    virtual void onPointerClick(const PointerEventData&) {}
    // The pointer came over / left the object (the handler found the same way as a press).
    virtual void onPointerEnter(const PointerEventData&) {}
    virtual void onPointerExit(const PointerEventData&) {}
};

}  // namespace ws::ui
