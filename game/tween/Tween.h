#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "game/tween/TweenParams.h"

namespace ws {

class Object;

// Starting tweens from game code. Each call animates one property of an object
// from the value it has when the tween starts (after its delay) to a target:
//
//   Tween::moveX(page, -1500, {.duration = 0.15f, .ease = Ease::InBack, .local = true});
//   Tween::scaleTo(button, Vec3(0.9f), {.duration = 0.3f, .ease = Ease::OutBack,
//                                       .onComplete = {&button, "onCompleteTween"}});
//
// A new move, rotation, scale, colour or volume tween of an object replaces the
// one of that kind that was requested before it once it starts (see Tweener).
class Tween {
public:
    // World position, or local with params.local.
    static void moveTo(Object& object, const Vec3& position, const TweenParams& params = {});
    static void moveTo(Object& object, const Axes& position, const TweenParams& params = {});
    static void moveX(Object& object, float x, const TweenParams& params = {});
    static void moveY(Object& object, float y, const TweenParams& params = {});
    static void moveZ(Object& object, float z, const TweenParams& params = {});
    // Along a Catmull-Rom curve through the points, starting where the object stands.
    // With ping-pong it runs forwards and backwards in turn, waiting the delay before each pass.
    static void path(Object& object, std::vector<Vec3> points, const TweenParams& params = {});

    // Euler angles in degrees (world, or local with params.local), each the shorter way round.
    static void rotateTo(Object& object, const Vec3& degrees, const TweenParams& params = {});
    static void rotateTo(Object& object, const Axes& degrees, const TweenParams& params = {});
    // Adds Euler degrees: -360 on z spins once.
    static void rotateBy(Object& object, const Vec3& degrees, const TweenParams& params = {});

    static void scaleTo(Object& object, const Vec3& scale, const TweenParams& params = {});
    static void scaleTo(Object& object, const Axes& scale, const TweenParams& params = {});
    // Jolts the local scale by up to `amount` per axis and wobbles back to where it
    // started within the duration. Runs on even time: the curve is not used.
    static void punchScale(Object& object, const Vec3& amount, const TweenParams& params = {});

    // The colour of every tintable component of the object and its children.
    static void colorTo(Object& object, const Color& color, const TweenParams& params = {});
    // Only their alpha.
    static void fadeTo(Object& object, float alpha, const TweenParams& params = {});
    // The volume of the object's audio sources.
    static void audioTo(Object& object, float volume, const TweenParams& params = {});

    // Runs a number from `from` to `to`, calling onUpdate's method with it every frame.
    // Not replaced by other tweens; stop(object) ends it.
    static void valueTo(Object& object, float from, float to, const TweenCall& onUpdate,
                        const TweenParams& params = {});

    // Ends every tween of the object, leaving its values where they are; no completions.
    static void stop(Object& object);
};

}  // namespace ws
