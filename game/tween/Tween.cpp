/*
 * Turns each tween call into a Tweener::Request and hands it to the tweener of the object's
 * engine; nothing on the object is changed here. Calls with a plain target go through request(),
 * those with optional axes through requestAxes() first, while path() and valueTo() fill their own
 * request because they carry more than a target. These functions return nothing, so for a request
 * turned down here the log is the only sign.
 */
#include "game/tween/Tween.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/tween/Tweener.h"

namespace ws {

namespace {

// `axes` is a bit mask: 1 for x, 2 for y, 4 for z.
void request(Object& object, Tweener::Op op, const Vec4& to, uint8_t axes, const TweenParams& params) {
    Tweener::Request r;
    r.op = op;
    r.to = to;
    r.axes = axes;
    r.params = params;
    Tweener::of(object.engine()).add(object, std::move(r));
}

void requestAxes(Object& object, Tweener::Op op, const Axes& a, const TweenParams& params) {
    // The bit tells whether an axis was given, not whether it is non-zero: x = 0 with y and z left
    // out gives mask 1, so a move to 0 differs from no move. The zeros filled in below for missing
    // axes have their bit clear.
    uint8_t axes = (a.x ? 1 : 0) | (a.y ? 2 : 0) | (a.z ? 4 : 0);
    Vec3 to(a.x.value_or(0.0f), a.y.value_or(0.0f), a.z.value_or(0.0f));
    request(object, op, Vec4(to, 0.0f), axes, params);
}

}  // namespace

void Tween::moveTo(Object& object, const Vec3& position, const TweenParams& params) {
    request(object, Tweener::Op::Move, Vec4(position, 0.0f), 0b111, params);
}
void Tween::moveTo(Object& object, const Axes& position, const TweenParams& params) {
    requestAxes(object, Tweener::Op::Move, position, params);
}
// The axes not named stay unset, so only the bit of the named one reaches the tweener.
void Tween::moveX(Object& object, float x, const TweenParams& params) { moveTo(object, Axes{.x = x}, params); }
void Tween::moveY(Object& object, float y, const TweenParams& params) { moveTo(object, Axes{.y = y}, params); }
void Tween::moveZ(Object& object, float z, const TweenParams& params) { moveTo(object, Axes{.z = z}, params); }

void Tween::path(Object& object, std::vector<Vec3> points, const TweenParams& params) {
    // An empty path has nowhere to lead, so it is logged and no request is made.
    if (points.empty()) {
        Log::warning("path tween of '" + object.path() + "' has no points");
        return;
    }
    Tweener::Request r;
    r.op = Tweener::Op::Path;
    r.path = std::move(points);
    r.params = params;
    Tweener::of(object.engine()).add(object, std::move(r));
}

void Tween::rotateTo(Object& object, const Vec3& degrees, const TweenParams& params) {
    request(object, Tweener::Op::Rotate, Vec4(degrees, 0.0f), 0b111, params);
}
void Tween::rotateTo(Object& object, const Axes& degrees, const TweenParams& params) {
    requestAxes(object, Tweener::Op::Rotate, degrees, params);
}
// The amount is passed on as given; the current rotation is not read here, so the separate op is
// what marks it as relative.
void Tween::rotateBy(Object& object, const Vec3& degrees, const TweenParams& params) {
    request(object, Tweener::Op::RotateBy, Vec4(degrees, 0.0f), 0b111, params);
}

void Tween::scaleTo(Object& object, const Vec3& scale, const TweenParams& params) {
    request(object, Tweener::Op::Scale, Vec4(scale, 0.0f), 0b111, params);
}
void Tween::scaleTo(Object& object, const Axes& scale, const TweenParams& params) {
    requestAxes(object, Tweener::Op::Scale, scale, params);
}
void Tween::punchScale(Object& object, const Vec3& amount, const TweenParams& params) {
    // Axes without a jolt are left to whatever else sets them.
    uint8_t axes = (amount.x != 0.0f ? 1 : 0) | (amount.y != 0.0f ? 2 : 0) | (amount.z != 0.0f ? 4 : 0);
    request(object, Tweener::Op::Punch, Vec4(amount, 0.0f), axes, params);
}

void Tween::colorTo(Object& object, const Color& color, const TweenParams& params) {
    request(object, Tweener::Op::Colour, color, 0b111, params);
}
void Tween::fadeTo(Object& object, float alpha, const TweenParams& params) {
    // The alpha travels in the fourth component, for which the mask has no bit; the op tells the
    // tweener what is meant.
    request(object, Tweener::Op::Fade, Vec4(0.0f, 0.0f, 0.0f, alpha), 0b111, params);
}
void Tween::audioTo(Object& object, float volume, const TweenParams& params) {
    // The volume fills all four components, so it reads the same from each.
    request(object, Tweener::Op::Volume, Vec4(volume), 0b111, params);
}

void Tween::valueTo(Object& object, float from, float to, const TweenCall& onUpdate, const TweenParams& params) {
    // Without a method and a target the values would have nowhere to go, so no request is made.
    if (onUpdate.empty() || !onUpdate.target) {
        Log::error("value tween of '" + object.path() + "' has no method to call");
        return;
    }
    Tweener::Request r;
    r.op = Tweener::Op::Value;
    // The start comes from the caller, as there is no property of the object to begin from.
    r.from = Vec4(from);
    r.to = Vec4(to);
    r.onUpdate = onUpdate;
    r.params = params;
    Tweener::of(object.engine()).add(object, std::move(r));
}

// Only the object is passed, so a caller cannot pick out one kind of tween to stop.
void Tween::stop(Object& object) { Tweener::of(object.engine()).stop(object); }

}  // namespace ws
