#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace ws {

class TypeRegistry;

class Object;

// Sends _obj once along the children of parentobj over 5 s, curving in from
// wherever it stands; it stays at the last marker.
class Createmeshpath : public Component {
public:
    // Its fields and methods for content and calls by name (in its .cpp).
    static void registerType(TypeRegistry& registry);
    static constexpr float kDuration = 5.0f;

    // Its children, in order, are the markers; they are hidden from the first frame.
    Ref<Object> parentobj;
    // The markers' world positions, filled before the first frame.
    std::vector<Vec3> pos;
    Ref<Object> _obj;

    void onStart() override;

    int markersRecorded() const { return count; }

private:
    int count = 0;
};

}  // namespace ws
