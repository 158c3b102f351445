#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"

namespace ws {

class TypeRegistry;

namespace ui {
class Image;
}

// The on-screen steering pad. A touch on the pad gives a two-axis reading and
// moves the knob under the finger; an axis that reads exactly 0 falls back to
// the keyboard axis of the same name (arrows, WASD or a gamepad's stick). While the
// pad is switched off (the level-1 tutorial before its hint) the keys are too.
class Virtualjoystick : public Component, public ui::PointerHandler {
public:
    // Its fields and methods for content and calls by name (in its .cpp).
    static void registerType(TypeRegistry& registry);
    Ref<ui::Image> Bgimage;        // the pad, on this object
    Ref<ui::Image> Joystickimage;  // the knob, on the first child
    // x horizontal, y always 0, z vertical.
    Vec3 inputvector{0.0f};
    // 0: the pad's pivot is its bottom-right corner; otherwise its bottom-left,
    // with the horizontal reading mirrored.
    int Sidecount = 0;

    void onStart() override;
    // The level-1 tutorial's steering hint also takes the keys and the stick.
    void onUpdate() override;

    void onPointerDown(const ui::PointerEventData& e) override;
    void onDrag(const ui::PointerEventData& e) override;
    void onPointerUp(const ui::PointerEventData& e) override;

    float Horizontal() const;
    float Vertical() const;

private:
    void reportFirstSteer();
    float keyboardAxis(const char* name) const;
};

}  // namespace ws
