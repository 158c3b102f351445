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

// Two bodies held together at a point. A ball joint lets them turn freely about it; a
// cone joint keeps the second body's axis within `swingLimit` degrees of where it was
// and its turn about that axis within `twistLimit` degrees either way.
enum class JointKind { Ball, Cone };

struct JointDesc {
    JointKind kind = JointKind::Cone;
    BodyId a;
    BodyId b;
    glm::vec3 anchor{0.0f};                 // world point, where the bodies are now
    glm::vec3 axis{0.0f, 1.0f, 0.0f};       // world twist axis, the length of the limb
    float swingLimit = 45.0f;               // degrees, 0..180
    float twistLimit = 20.0f;               // degrees, 0..180
};

}  // namespace ws
