/*
 * Works out how canvas units map to screen pixels, and keeps the canvas listed with the UiSystem
 * service while it is enabled. Size and scale are computed afresh on each call, so a changed
 * screen size needs no notification.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiSystem.h"

namespace ws::ui {

// For a 3840x1080 screen and a 1920x1080 reference the logs are 1 and 0; a match of 0.5 gives
// 2^0.5, about 1.41.
float Canvas::scaleFactorFor(Vec2 screen, Vec2 reference, float match) {
    // The negated test also sends NaN sizes to the fallback of 1.
    if (!(screen.x > 0 && screen.y > 0 && reference.x > 0 && reference.y > 0)) return 1.0f;
    float m = math::clamp01(match);
    float logW = std::log2(screen.x / reference.x);
    float logH = std::log2(screen.y / reference.y);
    return std::exp2(logW + (logH - logW) * m);
}

Vec2 Canvas::screenSize() const {
    if (const UiSystem* ui = engine().services().get<UiSystem>()) return ui->screenSize();
    return defaultScreenSize();
}

float Canvas::scaleFactor() const { return scaleFactorFor(screenSize(), referenceResolution, matchWidthOrHeight); }

UiFrame Canvas::frame() const {
    UiFrame f;
    float s = scaleFactor();
    Vec2 screen = screenSize();
    f.origin = screen * 0.5f;
    f.scale = Vec2(s);
    // At 1280x720 with the default reference the scale is 2/3, so the size comes back as 1920x1080
    // units.
    f.size = screen / s;
    f.pivot = Vec2(0.5f);
    return f;
}

void Canvas::onCreate() {
    static unsigned long long next = 0;
    creationOrder_ = ++next;
}

void Canvas::onEnable() {
    if (UiSystem* ui = engine().services().get<UiSystem>()) ui->addCanvas(*this);
}

void Canvas::onDisable() {
    if (UiSystem* ui = engine().services().get<UiSystem>()) ui->removeCanvas(*this);
}

void Canvas::registerType(TypeRegistry& registry) {
    registry.add<Canvas>("Canvas")
        .field("referenceResolution", &Canvas::referenceResolution).positive(16384)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight).range(0, 1)
        .field("sortOrder", &Canvas::sortOrder);
}

}  // namespace ws::ui
