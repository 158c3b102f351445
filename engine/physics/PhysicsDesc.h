#pragma once
#include <glm/vec3.hpp>

#include "engine/physics/ColliderShape.h"
#include "engine/physics/PhysicsTypes.h"

namespace ws {

struct BodyDesc {
    PhysicsPose pose;
    float mass = 1.0f;
    bool kinematic = false;
    bool useGravity = true;
    float drag = 0.0f;  // v <- v * max(0, 1 - drag * dt) each step
    glm::bvec3 freezeRotation{false};
    void* user = nullptr;
};

struct ColliderDesc {
    ColliderShape shape = BoxShape{};
    // With a body: the pose relative to the body. Without: the world pose.
    PhysicsPose pose;
    BodyId body;
    bool isTrigger = false;
    bool enabled = true;
    int layer = 0;
    // Contact values combine as the average of the two colliders'.
    float friction = 0.5f;
    float restitution = 0.0f;
    void* user = nullptr;
};

}  // namespace ws
