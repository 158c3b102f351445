#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace ws {

class TypeRegistry;

class Input;
class Object;

// Orbits its camera around targetObject: the primary button drags, the wheel
// (or the middle button with left Alt and left Ctrl) zooms, and once left alone
// for rotateOnOff seconds' worth of frames it circles by itself, easing into
// its idle speed. Speeds are per frame: every frame counts as 0.02 s.
class CameraRotate : public Component {
public:
    // Its fields and methods for content and calls by name (in its .cpp).
    static void registerType(TypeRegistry& registry);
    static constexpr float kStep = 0.02f;

    // Created as "Cam Target" in front of the camera when left empty.
    Ref<Object> targetObject;
    // Subtracted from the computed camera position.
    Vec3 targetOffset{0.0f};
    float averageDistance = 5.0f;
    float maxDistance = 20.0f;
    float minDistance = 0.6f;
    float xSpeed = 200.0f;
    float ySpeed = 200.0f;
    int yMinLimit = -80;
    int yMaxLimit = 80;
    int zoomSpeed = 40;
    float zoomDampening = 5.0f;
    // Idle time before circling starts; 0 or less never circles.
    float rotateOnOff = 1.0f;

    void onEnable() override;
    void onStart() override;
    void onLateUpdate() override;

    // Wraps once into -360..360, then clamps.
    static float ClampAngle(float angle, float min, float max);

    float yaw() const { return xDeg; }
    float pitch() const { return yDeg; }
    float distance() const { return currentDistance; }
    float wantedDistance() const { return desiredDistance; }
    float idleTime() const { return idleTimer; }
    float idleSpeed() const { return idleSmooth; }

private:
    void setUp();
    void turn(float rate);

    float xDeg = 0.0f;
    float yDeg = 0.0f;
    float currentDistance = 0.0f;
    float desiredDistance = 0.0f;
    Quat currentRotation = math::identity();
    Quat desiredRotation = math::identity();
    Quat rotation = math::identity();
    Vec3 position{0.0f};
    float idleTimer = 0.0f;
    float idleSmooth = 0.0f;
};

}  // namespace ws
