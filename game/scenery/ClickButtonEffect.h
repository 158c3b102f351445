#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"

namespace ws {

class TypeRegistry;

class Tintable;

// Makes a pressable object feel tactile: it shrinks and darkens while held, jolts
// once the shrink is done, and springs back to its own size and colours when let go.
// Every tinted element (the button, its label, its icons) keeps its own colour: the
// press darkens each by half and the release brings each back to what it was.
class ClickButtonEffect : public Component, public ui::PointerHandler {
public:
    // Its fields and methods for content and calls by name (in its .cpp).
    static void registerType(TypeRegistry& registry);
    static constexpr float kPressedScale = 0.9f;
    static constexpr float kPressedShade = 0.5f;

    void onCreate() override;
    void onPointerDown(const ui::PointerEventData&) override;
    void onPointerUp(const ui::PointerEventData&) override;
    void onPointerClick(const ui::PointerEventData&) override;

    // Called by the shrink tween when it ends.
    void onCompleteTween();
    // Per-frame steps of the colour tweens (0 to 1), and the end of the release.
    void Darkennow(float t);
    void Brightennow(float t);
    void Untintnow();

    const Vec3& originalScale() const { return orgScale; }

private:
    enum class Phase { Idle, Pressed, Released };
    struct Tinted {
        Ref<Component> component;
        Tintable* tint = nullptr;
        Color own{1.0f};   // the colour before the press
        Color from{1.0f};  // where the running colour tween started
    };

    void release();
    void recordTints();
    void startColour(Phase phase, const char* step, float duration);
    void blend(float t, bool toOwn);

    Vec3 orgScale{1.0f};
    bool held = false;
    Phase phase = Phase::Idle;
    std::vector<Tinted> tinted;
};

}  // namespace ws
