#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace ws {

class Engine;
class Object;

// A trigger volume of the course the autopilot can fly to.
struct CourseTarget {
    enum class Kind { Ring, Stunt, Finish };

    Kind kind = Kind::Ring;
    Ref<Object> object;
    Vec3 centre{0.0f};
    // Half the volume's height and width: how far off its centre a pass still counts.
    float halfHeight = 0.5f;
    float halfWidth = 0.5f;

    // The untaken rings and stunt markers (taken ones are hidden) and the finishes of the running scene.
    static std::vector<CourseTarget> collect(Engine& engine, bool withStuntMarkers);
    static const char* kindName(Kind kind);
};

}  // namespace ws
