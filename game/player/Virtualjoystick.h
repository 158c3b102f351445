#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"
#include "game/state/ControlSettings.h"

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
    // Optional: the area a floating pad answers in; shown only in floating mode.
    Ref<Object> Zone;

    void onCreate() override;
    void onStart() override;
    // The level-1 tutorial's steering hint also takes the keys and the stick.
    void onUpdate() override;

    void onPointerDown(const ui::PointerEventData& e) override;
    void onDrag(const ui::PointerEventData& e) override;
    void onPointerUp(const ui::PointerEventData& e) override;

    // The steering axes, shaped by the settings.
    float Horizontal() const;
    float Vertical() const;

    // The settings in use (the stored ones, read when the pad is made); tests may set others.
    void useSettings(const ControlSettings& settings);
    const ControlSettings& settings() const { return settings_; }
    // A floating pad: centres itself on a press at `screenPoint`, as far as it stays inside the zone.
    void floatTo(Vec2 screenPoint);

private:
    void placePad();
    float rawHorizontal() const;
    float rawVertical() const;
    ControlSettings settings_;
    Vec2 home_{0.0f};  // the pad's anchored position at rest
    Vec2 contentPosition_{0.0f};  // where the HUD puts it
    bool placed_ = false;

    void reportFirstSteer();
    float keyboardAxis(const char* name) const;
};

}  // namespace ws
