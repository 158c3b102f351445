#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerHandler.h"

namespace ws {

// Makes a pressable object feel tactile: it shrinks and greys while held, jolts
// once the shrink is done, and springs back to its own size and white when let go.
class ClickButtonEffect : public Component, public ui::PointerHandler {
public:
    static constexpr float kPressedScale = 0.9f;

    void onCreate() override;
    void onPointerDown(const ui::PointerEventData&) override;
    void onPointerUp(const ui::PointerEventData&) override;
    void onPointerClick(const ui::PointerEventData&) override;

    // Called by the shrink tween when it ends.
    void onCompleteTween();

    const Vec3& originalScale() const { return orgScale; }

private:
    void release();

    Vec3 orgScale{1.0f};
    bool held = false;
};

}  // namespace ws
