#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace ws {

class TypeRegistry;

class Object;

// Drifts its own object forth and back along the children of Pointscontainer
// for ever, without pausing at the ends.
class Parachutemove : public Component {
public:
    // Its fields and methods for content and calls by name (in its .cpp).
    static void registerType(TypeRegistry& registry);
    // Its children, in order, are the markers; they are hidden from the first frame.
    Ref<Object> Pointscontainer;
    // The markers' world positions, filled before the first frame.
    std::vector<Vec3> Path;
    // Seconds per pass.
    int Speed = 50;

    void onStart() override;
};

}  // namespace ws
