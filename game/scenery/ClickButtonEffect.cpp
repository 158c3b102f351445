#include "game/scenery/ClickButtonEffect.h"

#include "engine/core/Object.h"
#include "game/tween/Tween.h"

namespace ws {

namespace {
const Color kPressedColour{0.5f, 0.5f, 0.5f, 1.0f};
const Color kWhite{1.0f};
}  // namespace

void ClickButtonEffect::onCreate() { orgScale = transform().localScale(); }

void ClickButtonEffect::onPointerDown(const ui::PointerEventData&) {
    // Every press starts from the object's own size, whatever was still running.
    held = true;
    Tween::stop(object());
    transform().setLocalScale(orgScale);
    Tween::scaleTo(object(), orgScale * kPressedScale,
                   {.duration = 0.3f, .ease = Ease::OutBack, .onComplete = {&object(), "onCompleteTween"}});
    Tween::colorTo(object(), kPressedColour, {.duration = 0.2f});
}

void ClickButtonEffect::onCompleteTween() {
    // A shrink finishing in the very frame of its release must not jolt the growing object.
    if (!held) return;
    Tween::punchScale(object(), Vec3(0.25f, 0.25f, 0.0f), {.duration = 0.5f});
}

void ClickButtonEffect::onPointerUp(const ui::PointerEventData&) {
    held = false;
    release();
}

void ClickButtonEffect::onPointerClick(const ui::PointerEventData&) {
    Tween::stop(object());
    release();
}

void ClickButtonEffect::release() {
    Tween::scaleTo(object(), orgScale, {.duration = 0.3f, .ease = Ease::InOutBack});
    Tween::colorTo(object(), kWhite, {.duration = 0.3f});
}

}  // namespace ws
