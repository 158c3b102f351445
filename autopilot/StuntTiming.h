#pragma once
#include <vector>

#include "autopilot/GlidePath.h"

namespace ws {

// When to press the stunt button in an open window. A stunt suspends the flight
// step: the body keeps its velocity under gravity until the clip ends, so the
// player comes out of it below the glide, for good. Rings on the glide beyond
// that point are lost; rings passed before the press are not. So the press is
// best just after a ring, or at the window's end, whichever keeps more rings.
class StuntTiming {
public:
    struct Ring {
        Vec3 centre{0.0f};
        float halfHeight = 0.5f;
        // A stunt marker ahead at which one more of the stunts still needed will be
        // made: no ring to count, but the glide comes out of that stunt lower too.
        bool laterStunt = false;
    };
    struct Flight {
        GlidePath::State glide;     // now
        Vec3 velocity{0.0f};        // the body's, which the stunt keeps
        float stuntSeconds = 1.8f;  // how long the body falls free
        float speedAfter = 0.0f;    // the glide's speed after the stunt
    };
    struct Choice {
        float distance = 0.0f;  // press after this much more way (0: now)
        int rings = 0;          // rings passed in all, the stunt's way included
    };

    // How many of `rings` (in the order they come) a glide from `s` passes, diving for each as needed,
    // with a stunt of `stuntSeconds` at each later-stunt marker it reaches.
    static int ringsPassed(GlidePath::State s, const std::vector<Ring>& rings, float stuntSeconds = 0,
                           float speedAfter = 0);
    // The press within the `windowWay` metres of window left that passes the most rings (the earliest of equals).
    static Choice best(const Flight& f, float windowWay, const std::vector<Ring>& rings);

private:
    // Passes ring r from s if the glide reaches it; moves s there and returns true.
    static bool pass(GlidePath::State& s, const Ring& r);
    static GlidePath::State afterStunt(const Flight& f, const GlidePath::State& at);
};

}  // namespace ws
