/*
 * Holds the points of a curve and evaluates it by picking a span and blending the four points
 * around it.
 */
#include "game/tween/PathCurve.h"

#include <algorithm>
#include <cmath>

namespace ws {

void PathCurve::beginAt(const Vec3& here) {
    // A near-equal first point is not doubled, as a zero-length span would still take a full share
    // of the progress.
    if (points_.empty() || !math::nearlyEqual(points_.front(), here)) points_.insert(points_.begin(), here);
}

Vec3 PathCurve::at(float u) const {
    const size_t n = points_.size();
    if (n == 0) return Vec3(0.0f);
    if (n == 1) return points_[0];
    const size_t spans = n - 1;
    const float scaled = u * static_cast<float>(spans);
    // With five points, u = 0.6 scales to 2.4: span 2 at t = 0.4. The clamp keeps u = 1 in the
    // last span at t = 1.
    const size_t i = static_cast<size_t>(std::clamp(std::floor(scaled), 0.0f, static_cast<float>(spans - 1)));
    const float t = scaled - static_cast<float>(i);

    const Vec3& p1 = points_[i];
    const Vec3& p2 = points_[i + 1];
    // Past the ends, mirror the neighbour so the curve leaves the end points straight.
    const Vec3 p0 = i > 0 ? points_[i - 1] : p1 + (p1 - p2);
    const Vec3 p3 = i + 2 < n ? points_[i + 2] : p2 + (p2 - p1);

    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

}  // namespace ws
