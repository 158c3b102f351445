#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace ws {

class TypeRegistry;

class Object;

// Sends Ropeobj forth and back along the Positions markers, resting 10 s before
// every pass (so it also stands at the first marker for the scene's first 10 s).
class Ropemove : public Component {
public:
    // Its fields and methods for content and calls by name (in its .cpp).
    static void registerType(TypeRegistry& registry);
    static constexpr float kPause = 10.0f;

    Ref<Object> Ropeobj;
    // The markers, in order; they stay visible.
    std::vector<Ref<Object>> Positions;
    // Their world positions, filled before the first frame.
    std::vector<Vec3> Path;
    // Seconds per pass.
    float speed = 10.0f;

    void onStart() override;
};

}  // namespace ws
