/*
 * Holds a camera's yaw, pitch and distance as plain numbers and derives its pose from them. setUp
 * reads the angles from the camera's placement and takes the distance from averageDistance. Each
 * late update then changes the wanted values from input or idling, turn eases the rotation towards
 * them, and the position comes last because it needs the eased rotation and distance.
 */
#include "game/scenery/CameraRotate.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"

namespace ws {

namespace {

const Vec3 kForward{0.0f, 0.0f, 1.0f};

// Low bound first, so limits set the wrong way round in content still give a value.
float limit(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace

void CameraRotate::onEnable() { setUp(); }

void CameraRotate::onStart() { setUp(); }

void CameraRotate::setUp() {
    Transform& cam = transform();
    // setUp runs on enable and again on start; the later run finds the target made by the earlier
    // one and creates no second.
    if (!targetObject) {
        Object* target = engine().createObject("Cam Target");
        target->transform().setPosition(cam.position() + cam.forward() * averageDistance);
        targetObject = target;
    }
    currentDistance = desiredDistance = averageDistance;
    position = cam.position();
    rotation = currentRotation = desiredRotation = cam.rotation();

    // Carry on from the camera's own heading and pitch, signed, so that a camera
    // placed looking up or to the left does not swing round when it starts.
    const Vec3 angles = cam.eulerAngles();
    xDeg = angles.y;
    // A pitch read as 350 becomes -10, inside the default limits; left at 350 it would be clamped
    // to 80.
    yDeg = angles.x >= 180.0f ? angles.x - 360.0f : angles.x;

    position = targetObject->transform().position() - (rotation * kForward * currentDistance + targetOffset);
}

float CameraRotate::ClampAngle(float angle, float min, float max) {
    // One turn at most: 370 becomes 10, but 800 becomes 440 and ends at max.
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return limit(angle, min, max);
}

void CameraRotate::turn(float rate) {
    // The stored pitch itself is clamped, so dragging past a limit builds up no excess that must
    // be dragged back first.
    yDeg = ClampAngle(yDeg, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
    desiredRotation = math::fromEuler(Vec3(yDeg, xDeg, 0.0f));
    currentRotation = transform().rotation();
    rotation = math::interpolate(currentRotation, desiredRotation, rate);
    transform().setRotation(rotation);
}

void CameraRotate::onLateUpdate() {
    const Input* input = engine().services().get<Input>();
    auto axis = [input](const char* name) { return input ? input->axis(name) : 0.0f; };
    const bool middleZoom = input && input->pointerHeld(PointerButton::Middle) && input->keyHeld("Left Alt") &&
                            input->keyHeld("Left Ctrl");
    const bool dragging = input && input->pointerHeld(PointerButton::Primary);

    if (middleZoom) {
        // Scaled by the distance, so a movement zooms by the same proportion near and far: with
        // zoomSpeed 40 at distance 5, an axis value of 1 takes off 0.5. This branch skips turn and
        // the idle timer, so the heading holds still.
        desiredDistance -= axis("Mouse Y") * kStep * static_cast<float>(zoomSpeed) * 0.125f * std::fabs(desiredDistance);
    } else if (dragging) {
        xDeg += axis("Mouse X") * xSpeed * kStep;
        yDeg -= axis("Mouse Y") * ySpeed * kStep;
        turn(kStep * zoomDampening);
        idleTimer = 0.0f;
        idleSmooth = 0.0f;
    } else {
        idleTimer += kStep;
        if (idleTimer > rotateOnOff && rotateOnOff > 0.0f) {
            // Grows from its own value, so it starts slowly: the first step adds 0.02 * 0.005 =
            // 0.0001. At its cap of 1, an xSpeed of 200 turns 0.2 degrees a frame.
            idleSmooth = limit(idleSmooth + (idleSmooth + kStep) * 0.005f, 0.0f, 1.0f);
            xDeg += xSpeed * 0.001f * idleSmooth;
        }
        turn(kStep * zoomDampening * 2.0f);
    }

    desiredDistance -= axis("Mouse ScrollWheel") * kStep * static_cast<float>(zoomSpeed) * std::fabs(desiredDistance);
    // Also brings an averageDistance outside the limits back into range on the first update.
    desiredDistance = limit(desiredDistance, minDistance, maxDistance);
    // Covers a share of the gap, 0.1 by default, so 5 heading for 10 becomes 5.5. The cap of 1
    // stops a large zoomDampening from overshooting.
    currentDistance += (desiredDistance - currentDistance) * limit(kStep * zoomDampening, 0.0f, 1.0f);

    position = targetObject->transform().position() - (rotation * kForward * currentDistance + targetOffset);
    transform().setPosition(position);
}

void CameraRotate::registerType(TypeRegistry& registry) {
    registry.add<CameraRotate>("CameraRotate")
        .field("targetObject", &CameraRotate::targetObject)
        .field("targetOffset", &CameraRotate::targetOffset)
        .field("averageDistance", &CameraRotate::averageDistance)
        .field("maxDistance", &CameraRotate::maxDistance)
        .field("minDistance", &CameraRotate::minDistance)
        .field("xSpeed", &CameraRotate::xSpeed)
        .field("ySpeed", &CameraRotate::ySpeed)
        .field("yMinLimit", &CameraRotate::yMinLimit)
        .field("yMaxLimit", &CameraRotate::yMaxLimit)
        .field("zoomSpeed", &CameraRotate::zoomSpeed)
        .field("zoomDampening", &CameraRotate::zoomDampening)
        .field("rotateOnOff", &CameraRotate::rotateOnOff);
}

}  // namespace ws
