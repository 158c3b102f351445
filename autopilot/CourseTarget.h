#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace ws {

class Collider;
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

    class Finder;
};

// collect() for every frame: the course's tagged objects are looked up again only when
// the scenes' object lists change (tags are set when objects are built), not by three
// walks over every object of the level each frame. The same targets in the same order.
class CourseTarget::Finder {
public:
    std::vector<CourseTarget> collect(Engine& engine, bool withStuntMarkers);

private:
    struct SceneMark {
        const void* scene = nullptr;
        std::size_t count = 0;
        Ref<Object> last;
        bool operator==(const SceneMark&) const = default;
    };
    std::vector<SceneMark> marks(Engine& engine) const;

    struct Tagged {
        Ref<Object> object;
        std::vector<Ref<Collider>> colliders;  // in component order
        std::size_t components = 0;          // when they were listed
        bool listed = false;
    };
    std::vector<SceneMark> marks_;
    std::vector<Tagged> tagged_[3];  // rings, stunt markers, finishes; scene order
};

}  // namespace ws
