/*
 * Picks the active camera and converts between world positions and screen pixels. Both conversions
 * build a CameraDesc from the object's transform and the lens fields, then use its matrices with
 * the viewport's aspect ratio, so they undo each other only when given the same viewport. The
 * drawn offsets and shake take no part in them.
 */
#include "engine/render/Camera.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

namespace ws {

Camera* Camera::current(Engine& engine) {
    Camera* best = nullptr;
    for (Camera* c : engine.findComponents<Camera>()) {
        if (!c->isActiveAndEnabled()) continue;
        // An untagged camera at depth 1 beats a "MainCamera" at depth 0; at equal depth the tag
        // decides, and if that ties too the one found first stays.
        if (!best || c->depth_ > best->depth_ ||
            (c->depth_ == best->depth_ && c->object().compareTag("MainCamera") && !best->object().compareTag("MainCamera")))
            best = c;
    }
    return best;
}

Camera* Camera::main(Engine& engine) {
    for (Camera* c : engine.findComponents<Camera>())
        if (c->isActiveAndEnabled() && c->object().compareTag("MainCamera")) return c;
    return nullptr;
}

CameraDesc Camera::describe(const Vec3& position, const Quat& rotation) const {
    CameraDesc d;
    d.position = position;
    d.rotation = rotation;
    d.fieldOfView = fieldOfView_;
    d.nearClip = near_;
    d.farClip = far_;
    d.clearColor = clearColor_;
    return d;
}

CameraDesc Camera::describe() const { return describe(transform().position(), transform().rotation()); }

Vec3 Camera::worldToScreenPoint(const Vec3& world, glm::ivec2 viewport) const {
    CameraDesc d = describe();
    float aspect = viewport.y > 0 ? static_cast<float>(viewport.x) / static_cast<float>(viewport.y) : 1.0f;
    Vec4 clip = d.viewProjection(aspect) * Vec4(world, 1.0f);
    Vec3 viewPoint = Vec3(d.view() * Vec4(world, 1.0f));
    // w equals the view-space z here, so zero means a point level with the camera, where the
    // divide below has no answer.
    if (clip.w == 0) return {0, 0, viewPoint.z};
    Vec3 ndc = Vec3(clip) / clip.w;
    // Maps -1..1 to pixels: ndc.x 0.5 in an 800 wide viewport gives 0.75 * 800 = 600. Behind the
    // camera x and y come out mirrored, so callers must check that z is positive.
    return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(viewport.x), (ndc.y * 0.5f + 0.5f) * static_cast<float>(viewport.y),
            viewPoint.z};
}

Ray Camera::screenPointToRay(const Vec2& screen, glm::ivec2 viewport) const {
    CameraDesc d = describe();
    float aspect = viewport.y > 0 ? static_cast<float>(viewport.x) / static_cast<float>(viewport.y) : 1.0f;
    Mat4 inverse = glm::inverse(d.viewProjection(aspect));
    Vec2 ndc{screen.x / static_cast<float>(std::max(1, viewport.x)) * 2 - 1,
             screen.y / static_cast<float>(std::max(1, viewport.y)) * 2 - 1};
    // Unprojects the pixel at the near (-1) and far (1) depths; the ray therefore starts on the
    // near plane, not at the camera's position.
    Vec4 nearPoint = inverse * Vec4(ndc, -1, 1), farPoint = inverse * Vec4(ndc, 1, 1);
    Vec3 a = Vec3(nearPoint) / nearPoint.w, b = Vec3(farPoint) / farPoint.w;
    return {a, glm::normalize(b - a)};
}

void Camera::registerType(TypeRegistry& registry) {
    registry.add<Camera>("Camera")
        .field("fieldOfView", &Camera::fieldOfView_).range(1, 179)
        .field("nearClipPlane", &Camera::near_).positive(1e5)
        .field("farClipPlane", &Camera::far_).positive(1e7)
        .field("depth", &Camera::depth_).range(-1000, 1000)
        .field("clearColor", &Camera::clearColor_)
        .field("clearSky", &Camera::clearSky_)
        .check("nearClipPlane", [](const Camera& c) {
            return c.nearClipPlane() < c.farClipPlane() ? std::string()
                                                        : "nearClipPlane must be nearer than farClipPlane";
        });
}

}  // namespace ws
