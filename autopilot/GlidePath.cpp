/*
 * Predicts how high a glide will be a given horizontal distance ahead, with the dive held or let
 * go. A profile is built from a start state as a list of steps while the dive angle moves, then
 * one straight line, and heights are read from it by interpolation. One-off questions build a
 * profile and drop it; the cache keeps four and shares a sine table between them.
 */
#include "autopilot/GlidePath.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace ws {

// An unchanged result means the angle has settled, which is how build knows to stop stepping. Let
// go at 30 with a rate of 0.5 and a floor of 25, it settles after ten steps.
float GlidePath::nextAngle(float angle, bool diving) {
    if (diving) return angle < kDiveLimit ? angle + kDiveRate : angle;
    return angle > kDiveFloor ? angle - kDiveRate : angle;
}

float GlidePath::heightIfReleased(const State& s, float distance) { return heightAt(s, distance, false); }

float GlidePath::heightIfHeld(const State& s, float distance) { return heightAt(s, distance, true); }

// At 20 units per second across and a 1.8 second stunt, the first 36 units lie on the free-fall
// curve. A distance of 50 leaves 14 for the glide, which starts at the fall's end with the old
// dive angle.
float GlidePath::heightAfterStunt(const State& s, const Vec3& velocity, float stuntSeconds, float speedAfter,
                                  float distance) {
    const float across = std::sqrt(velocity.x * velocity.x + velocity.z * velocity.z);
    auto fallen = [&](float t) { return s.position.y + velocity.y * t - 0.5f * kGravity * t * t; };
    // With no way made across, the distance gives no time to divide out, so the answer is the
    // height at the stunt's end.
    if (across <= 0.0f) return fallen(stuntSeconds);
    if (distance <= across * stuntSeconds) return fallen(distance / across);
    State after = s;
    after.position.y = fallen(stuntSeconds);
    after.speed = speedAfter;
    return heightIfReleased(after, distance - across * stuntSeconds);
}

float GlidePath::heightAt(const State& s, float distance, bool diving) {
    Profile p;
    p.build(s, diving);
    return p.heightAt(distance);
}

DiveSines::DiveSines() {
    for (int i = 0; i < kHalfDegrees; ++i) {
        compute(static_cast<float>(i) * 0.5f, sin_[static_cast<std::size_t>(i)], cos_[static_cast<std::size_t>(i)]);
    }
}

void DiveSines::compute(float angle, float& sine, float& cosine) {
    const float rad = angle * math::kDeg2Rad;
    sine = std::sin(rad);
    cosine = std::cos(rad);
}

namespace {

constexpr std::size_t kMaxSteps = 1000;

// Bits, not values: a not-a-number matches itself, so its profile can be found again, while 0 and
// -0 differ.
bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

// x and z are left out because the heights depend only on the starting height, angle and speed.
bool GlidePath::Profile::builtFor(const State& s, bool diving) const {
    return built_ && diving == diving_ && sameBits(s.position.y, from_.position.y) &&
           sameBits(s.diveAngle, from_.diveAngle) && sameBits(s.speed, from_.speed);
}

bool GlidePath::Profile::sameShape(const State& s, bool diving) const {
    return built_ && diving == diving_ && sameBits(s.diveAngle, from_.diveAngle) && sameBits(s.speed, from_.speed);
}

void GlidePath::Profile::build(const State& s, bool diving, DiveSines* sines) {
    // The steps' runs and drops come from the angle and speed alone: from another height
    // only the heights are walked again, by the same subtractions.
    if (sameShape(s, diving)) {
        from_ = s;
        if (s.speed * kStep <= 0.0f) return;
        float height = s.position.y;
        for (Step& st : steps_) {
            st.height = height;
            height -= st.drop;
        }
        straight_.height = height;
        return;
    }
    from_ = s;
    diving_ = diving;
    built_ = true;
    increasing_ = true;
    steps_.clear();
    const float stepLength = s.speed * kStep;
    // steps_ is empty and straight_ may be stale here; heightAt tests the same product before it
    // would read either.
    if (stepLength <= 0.0f) return;
    float height = s.position.y;
    float angle = s.diveAngle;
    float covered = 0.0f;
    // Step by step while the angle moves (at most 150 steps), then one straight line.
    for (;;) {
        const float next = nextAngle(angle, diving);
        float sine = 0.0f;
        float cosine = 0.0f;
        if (sines) {
            sines->of(angle, sine, cosine);
        } else {
            const float rad = angle * math::kDeg2Rad;
            sine = std::sin(rad);
            cosine = std::cos(rad);
        }
        const float run = stepLength * cosine;
        const float drop = stepLength * sine + kGravityDrop;
        const float reach = covered + run;
        if (next == angle) {
            straight_ = {covered, height, run, drop, reach};
            return;
        }
        if (steps_.size() >= kMaxSteps) {  // an angle that never settles (not a number): go straight
            straight_ = {covered, height, run, drop, reach};
            return;
        }
        // Past 90 degrees the cosine is negative and reach falls, which would break the halving
        // search, so heightAt then scans in order.
        if (!steps_.empty() && !(reach >= steps_.back().reach)) increasing_ = false;
        steps_.push_back({covered, height, run, drop, reach});
        covered = reach;
        height -= drop;
        angle = next;
    }
}

float GlidePath::Profile::heightAt(float distance) const {
    if (distance <= 0.0f) return from_.position.y;
    if (from_.speed * kStep <= 0.0f) return std::numeric_limits<float>::lowest();
    // The first moving step that reaches the distance, as the walk would stop at it.
    std::size_t k = steps_.size();
    if (increasing_) {
        k = static_cast<std::size_t>(
            std::lower_bound(steps_.begin(), steps_.end(), distance,
                             [](const Step& st, float d) { return !(st.reach >= d); }) -
            steps_.begin());
    } else {
        for (std::size_t i = 0; i < steps_.size(); ++i) {
            if (steps_[i].reach >= distance) {
                k = i;
                break;
            }
        }
    }
    if (k < steps_.size()) {
        const Step& st = steps_[k];
        // The step found starts short of the distance and reaches it, so run is above zero. From
        // covered 10, height 50, run 2 and drop 1, distance 11 gives 49.5.
        return st.height - (distance - st.covered) / st.run * st.drop;
    }
    // Straight from here on.
    if (straight_.run <= 1e-4f) return std::numeric_limits<float>::lowest();
    return straight_.height - (distance - straight_.covered) * (straight_.drop / straight_.run);
}

// Tries an exact match, then the same shape, and only then replaces a slot in turn. The reference
// keeps its meaning until a later call rebuilds that slot.
const GlidePath::Profile& GlidePath::Cache::profile(const State& s, bool diving) {
    for (const Profile& p : profiles_) {
        if (p.builtFor(s, diving)) return p;
    }
    // A falling body asks about the same glide from a new height each frame.
    for (Profile& p : profiles_) {
        if (p.sameShape(s, diving)) {
            p.build(s, diving, &sines_);
            return p;
        }
    }
    Profile& p = profiles_[next_];
    next_ = (next_ + 1) % profiles_.size();
    p.build(s, diving, &sines_);
    return p;
}

}  // namespace ws
