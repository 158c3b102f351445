#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace ws {

// A Catmull-Rom curve through points in order. Each span between neighbouring
// points takes an equal share of the progress, whatever its length.
class PathCurve {
public:
    PathCurve() = default;
    explicit PathCurve(std::vector<Vec3> points) : points_(std::move(points)) {}

    // Makes the curve begin at `here` when that is not already its first point.
    void beginAt(const Vec3& here);

    // The point at progress u: 0 is the first point, 1 the last. Progress beyond
    // [0, 1] (overshooting curves) carries on along the end spans.
    Vec3 at(float u) const;
    const std::vector<Vec3>& points() const { return points_; }

private:
    std::vector<Vec3> points_;
};

}  // namespace ws
