#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/player/PlayerCamera.h"

namespace ws {

class TypeRegistry;

class Object;
class wing;

// The level's follow camera: flies the intro path, then chases the player's
// anchor (view 1) or sits on its first-person anchor (view 2), and glides to a
// vantage point during stunts. Sits on the object that carries the camera. The
// player sees it as its PlayerCamera (offset, intro, follow and view).
class Camfollow : public PlayerCamera {
public:
    // Its fields and methods for content and calls by name (in its .cpp).
    static void registerType(TypeRegistry& registry);
    Ref<Object> Playerobj;
    // Its children, in order, are the intro path points.
    Ref<Object> Introcamset;
    Ref<Object> Headpos;
    Ref<wing> _wing;

    std::vector<Vec3> Campos;
    // Chase stiffness in 1/s.
    float val = 5.0f;
    // Stunt approach stiffness in 1/s.
    float Newval = 1.5f;

    void onStart() override;
    void onPhysicsStep() override;
    void onLateUpdate() override;

    void Getnow();
    void Makestuntnow();
    void Camviewone();
    void Camviewsecond();

    // Last look direction and its Euler angles, kept for inspection.
    const Vec3& lastLookDirection() const { return rot; }
    const Vec3& lastLookAngles() const { return Newdir; }
    float offsetLimit() const { return Playercamzval; }

private:
    void approach(const Vec3& target, float stiffness, float dt);
    void turnToward(const Vec3& target, float rate, float dt);
    void face(const Vec3& target);
    void look(const Vec3& direction, float fraction);

    Vec3 rot{0.0f};
    Vec3 Newdir{0.0f};
    float Playercamzval = 7.0f;
};

}  // namespace ws
