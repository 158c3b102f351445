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
// walks over every object of the level each frame. A target's volume is worked out
// again only when its transform or one of its colliders changed. The same targets in
// the same order; the list stays valid until the next call.
class CourseTarget::Finder {
public:
    const std::vector<CourseTarget>& collect(Engine& engine, bool withStuntMarkers);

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
        // The volume last worked out, and what it was worked out from.
        CourseTarget described;
        unsigned long long transformVersion = 0;
        std::vector<std::pair<unsigned long long, bool>> colliderStates;  // changes(), enabled()
        bool known = false;
    };
    // Works out t's volume again if what it depends on changed; true if it did.
    static bool refresh(Tagged& t, Object& o, Kind kind);
    std::vector<SceneMark> marks_;
    std::vector<Tagged> tagged_[3];  // rings, stunt markers, finishes; scene order
    std::vector<CourseTarget> out_;
};

}  // namespace ws
