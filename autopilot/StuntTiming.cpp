#include "autopilot/StuntTiming.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace ws {
namespace {

// How far off its middle, in parts of its half height, a ring still counts as reachable.
constexpr float kReach = 0.6f;

float across(const Vec3& a, const Vec3& b) { return glm::length(Vec2(b.x - a.x, b.z - a.z)); }

// The point `way` metres on along the horizontal direction to `toward`, on the glide let go.
GlidePath::State glideOn(const GlidePath::State& s, const Vec3& toward, float way) {
    GlidePath::State out = s;
    const float d = across(s.position, toward);
    const float f = d > 0 ? std::min(1.0f, way / d) : 0.0f;
    out.position = s.position + f * Vec3(toward.x - s.position.x, 0, toward.z - s.position.z);
    out.position.y = GlidePath::heightIfReleased(s, way);
    return out;
}

}  // namespace

bool StuntTiming::pass(GlidePath::State& s, const Ring& r) {
    const float d = across(s.position, r.centre);
    const float glide = GlidePath::heightIfReleased(s, d);
    if (glide < r.centre.y - kReach * r.halfHeight) return false;  // above the glide: lost
    const float drop = s.position.y - r.centre.y;
    // Diving to it leaves the angle steeper, but never above the angle a dive sinks back to.
    if (glide > r.centre.y + kReach * r.halfHeight && d > 0) {
        const float needed = std::atan2(drop, d) * math::kRad2Deg;
        s.diveAngle = std::max(s.diveAngle, std::min(needed, GlidePath::kDiveFloor));
        s.position = r.centre;
    } else {
        s.position = Vec3(r.centre.x, glide, r.centre.z);
    }
    return true;
}

int StuntTiming::ringsPassed(GlidePath::State s, const std::vector<Ring>& rings, float stuntSeconds,
                             float speedAfter) {
    int n = 0;
    for (const Ring& r : rings) {
        if (!pass(s, r)) continue;
        if (!r.laterStunt) {
            ++n;
            continue;
        }
        // The fall keeps the glide's way and sink, and adds gravity's pull over the clip.
        s.position.y -= 0.5f * GlidePath::kGravity * stuntSeconds * stuntSeconds;
        s.speed = speedAfter;
    }
    return n;
}

GlidePath::State StuntTiming::afterStunt(const Flight& f, const GlidePath::State& at) {
    GlidePath::State out = at;
    const float t = f.stuntSeconds;
    out.position += Vec3(f.velocity.x * t, f.velocity.y * t - 0.5f * GlidePath::kGravity * t * t, f.velocity.z * t);
    out.speed = f.speedAfter;
    return out;
}

StuntTiming::Choice StuntTiming::best(const Flight& f, float windowWay, const std::vector<Ring>& rings) {
    // Rings the stunt's free fall may still run through, before the glide takes over.
    auto passedFrom = [&](const GlidePath::State& at, size_t first) {
        const GlidePath::State out = afterStunt(f, at);
        const float fallWay = across(at.position, out.position);
        const float speed = std::sqrt(f.velocity.x * f.velocity.x + f.velocity.z * f.velocity.z);
        int n = 0;
        std::vector<Ring> rest;
        for (size_t i = first; i < rings.size(); ++i) {
            const float d = across(at.position, rings[i].centre);
            if (d <= fallWay && speed > 0 && !rings[i].laterStunt) {
                const float t = d / speed;
                const float y = at.position.y + f.velocity.y * t - 0.5f * GlidePath::kGravity * t * t;
                if (std::fabs(y - rings[i].centre.y) <= kReach * rings[i].halfHeight) ++n;
            } else {
                rest.push_back(rings[i]);
            }
        }
        return n + ringsPassed(out, rest, f.stuntSeconds, f.speedAfter);
    };

    Choice best{0.0f, passedFrom(f.glide, 0)};
    // Just after each ring within the window, having passed it and those before it.
    GlidePath::State s = f.glide;
    float way = 0.0f;
    int before = 0;
    size_t next = 0;
    for (; next < rings.size(); ++next) {
        const float d = across(s.position, rings[next].centre);
        // The next marker opens a window of its own: this stunt comes before it.
        if (rings[next].laterStunt) {
            windowWay = std::min(windowWay, way + d);
            break;
        }
        if (way + d > windowWay) break;
        GlidePath::State at = s;
        if (!pass(at, rings[next])) continue;  // lost whenever the stunt comes
        s = at;
        way += d;
        ++before;
        const int total = before + passedFrom(s, next + 1);
        if (total > best.rings) best = {way, total};
    }
    // At the window's end.
    if (next < rings.size() && windowWay > way) {
        const int total = before + passedFrom(glideOn(s, rings[next].centre, windowWay - way), next);
        if (total > best.rings) best = {windowWay, total};
    }
    return best;
}

}  // namespace ws
