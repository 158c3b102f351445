#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"

namespace ws {

class TypeRegistry;
class Virtualjoystick;

// The area around a floating steering pad: a press anywhere in it brings the pad
// under the finger, and the drag and release go on to the pad as if it had been
// pressed. Shown only while the pad floats.
class Stickzone : public Component, public ui::PointerHandler {
public:
    // Its fields and methods for content and calls by name (in its .cpp).
    static void registerType(TypeRegistry& registry);
    Ref<Virtualjoystick> Joystick;

    void onPointerDown(const ui::PointerEventData& e) override;
    void onDrag(const ui::PointerEventData& e) override;
    void onPointerUp(const ui::PointerEventData& e) override;

private:
    // The pad, while it takes input (the tutorial switches it off at first).
    Virtualjoystick* pad() const;
};

}  // namespace ws
