#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/CameraDesc.h"

namespace ws {

class Engine;
class TypeRegistry;

struct Ray {
    Vec3 origin{0};
    Vec3 direction{0, 0, 1};
};

// A view into the scene from its object's pose (looking along +z).
// Content fields: fieldOfView (vertical degrees), nearClipPlane, farClipPlane,
// depth, clearColor, clearSky (false clears to clearColor instead of the sky).
class Camera : public Component {
public:
    float fieldOfView() const { return fieldOfView_; }
    void setFieldOfView(float degrees) { fieldOfView_ = degrees; }
    float nearClipPlane() const { return near_; }
    void setNearClipPlane(float n) { near_ = n; }
    float farClipPlane() const { return far_; }
    void setFarClipPlane(float f) { far_ = f; }
    float depth() const { return depth_; }
    void setDepth(float d) { depth_ = d; }
    Color clearColor() const { return clearColor_; }
    void setClearColor(const Color& c) { clearColor_ = c; }
    bool clearSky() const { return clearSky_; }

    // Only the picture uses these (speed and impact effects): added to the drawn
    // field of view and pose, never to the camera's own transform or lens.
    float drawnFovOffset = 0.0f;
    Vec3 drawnShake{0.0f};                 // local offset in metres
    Quat drawnTilt = math::identity();     // local extra rotation

    // The camera that draws: among active, enabled cameras the highest depth,
    // a "MainCamera" tag winning a tie. Null when there is none.
    static Camera* current(Engine& engine);
    // The first active, enabled camera tagged "MainCamera".
    static Camera* main(Engine& engine);

    // Description at a world pose (the render system passes interpolated poses).
    CameraDesc describe(const Vec3& position, const Quat& rotation) const;
    CameraDesc describe() const;

    // Pixels with the origin at the bottom-left. z of the result is the distance along the view.
    Vec3 worldToScreenPoint(const Vec3& world, glm::ivec2 viewport) const;
    Ray screenPointToRay(const Vec2& screen, glm::ivec2 viewport) const;

    static void registerType(TypeRegistry& registry);

private:
    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    float depth_ = 0.0f;
    Color clearColor_{0.19f, 0.3f, 0.47f, 1.0f};
    bool clearSky_ = true;
};

}  // namespace ws
