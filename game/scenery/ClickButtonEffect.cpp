#include "game/scenery/ClickButtonEffect.h"

#include <glm/common.hpp>

#include "engine/core/Object.h"
#include "engine/core/Tintable.h"
#include "engine/core/TypeRegistry.h"
#include "game/tween/Tween.h"

namespace ws {

namespace {

void collect(Object& object, std::vector<std::pair<Component*, Tintable*>>& out) {
    for (const auto& c : object.components()) {
        if (auto* tint = dynamic_cast<Tintable*>(c.get())) out.emplace_back(c.get(), tint);
    }
    for (Transform* child : object.transform().children()) collect(child->object(), out);
}

Color shaded(const Color& c, float shade) { return Color(Vec3(c) * shade, c.a); }

}  // namespace

void ClickButtonEffect::onCreate() { orgScale = transform().localScale(); }

void ClickButtonEffect::onPointerDown(const ui::PointerEventData&) {
    // Every press starts from the object's own size, whatever was still running.
    held = true;
    Tween::stop(object());
    transform().setLocalScale(orgScale);
    Tween::scaleTo(object(), orgScale * kPressedScale,
                   {.duration = 0.3f, .ease = Ease::OutBack, .onComplete = {&object(), "onCompleteTween"}});
    // A press during the grow-back keeps the colours of before the first press.
    if (phase == Phase::Idle) recordTints();
    startColour(Phase::Pressed, "Darkennow", 0.2f);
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
    if (phase == Phase::Idle) return;  // released without a press seen: nothing was tinted
    startColour(Phase::Released, "Brightennow", 0.3f);
}

void ClickButtonEffect::recordTints() {
    tinted.clear();
    std::vector<std::pair<Component*, Tintable*>> found;
    collect(object(), found);
    for (auto& [component, tint] : found) {
        tinted.push_back(Tinted{Ref<Component>(component), tint, tint->tint(), tint->tint()});
    }
}

void ClickButtonEffect::startColour(Phase next, const char* step, float duration) {
    phase = next;
    for (Tinted& t : tinted) {
        if (t.component.alive()) t.from = t.tint->tint();
    }
    TweenParams params{.duration = duration};
    if (next == Phase::Released) params.onComplete = {&object(), "Untintnow"};
    Tween::valueTo(object(), 0.0f, 1.0f, {&object(), step}, params);
}

void ClickButtonEffect::blend(float t, bool toOwn) {
    for (Tinted& e : tinted) {
        if (!e.component.alive()) continue;
        const Color to = toOwn ? e.own : shaded(e.own, kPressedShade);
        e.tint->setTint(glm::mix(e.from, to, t));
    }
}

// The press's darkening may still be running when the release starts; only the
// tween of the current phase moves the colours.
void ClickButtonEffect::Darkennow(float t) {
    if (phase == Phase::Pressed) blend(t, false);
}

void ClickButtonEffect::Brightennow(float t) {
    if (phase == Phase::Released) blend(t, true);
}

void ClickButtonEffect::Untintnow() {
    if (phase != Phase::Released) return;
    blend(1.0f, true);
    phase = Phase::Idle;
    tinted.clear();
}

void ClickButtonEffect::registerType(TypeRegistry& registry) {
    registry.add<ClickButtonEffect>("ClickButtonEffect")
        .method("onCompleteTween", &ClickButtonEffect::onCompleteTween)
        .method("Darkennow", &ClickButtonEffect::Darkennow)
        .method("Brightennow", &ClickButtonEffect::Brightennow)
        .method("Untintnow", &ClickButtonEffect::Untintnow);
}

}  // namespace ws
