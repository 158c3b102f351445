#pragma once
#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace ws {

// Position and rotation of a body or collider, world space unless said otherwise.
struct PhysicsPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// Handles are a slot index plus a generation, so a handle to something destroyed
// never reaches whatever later reuses its slot.
struct BodyId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 = no body
    bool valid() const { return generation != 0; }
    friend bool operator==(BodyId, BodyId) = default;
    friend auto operator<=>(BodyId, BodyId) = default;
};

struct ColliderId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 = no collider
    bool valid() const { return generation != 0; }
    friend bool operator==(ColliderId, ColliderId) = default;
    friend auto operator<=>(ColliderId, ColliderId) = default;
};

struct JointId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 = no joint
    bool valid() const { return generation != 0; }
    friend bool operator==(JointId, JointId) = default;
    friend auto operator<=>(JointId, JointId) = default;
};

constexpr int kPhysicsLayerCount = 32;
constexpr std::uint32_t kAllLayers = 0xffffffffu;

// How a ray's hit on a collider answers a yes/no question about the ray.
enum class RaySide : std::uint8_t {
    Blocks,  // a hit here, if the closest, means yes
    Clears,  // a hit here, if the closest, means no
    Unsure,  // the question cannot be settled from the hit alone
};

struct RayHit {
    ColliderId collider;
    BodyId body;  // invalid for a static collider
    void* user = nullptr;  // the collider's user pointer
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

enum class TriggerPhase { Enter, Exit };

// One change of touch between a trigger and another collider. `trigger` is a trigger
// collider; `other` may be one too (then `trigger` is the lower id). The user
// pointers are the ones the colliders had when the touch began, so an exit caused by
// removing a collider still says who it was.
struct TriggerEvent {
    TriggerPhase phase = TriggerPhase::Enter;
    ColliderId trigger;
    ColliderId other;
    void* triggerUser = nullptr;
    void* otherUser = nullptr;
};

}  // namespace ws
