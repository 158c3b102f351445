#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "game/player/FlightModel.h"

namespace ws {

// Sine and cosine of dive angles, kept for whole half degrees (the angles a dive steps
// through), each exactly what std::sin/std::cos of angle * kDeg2Rad give. The table is
// filled when made, so a lookup costs next to nothing.
class DiveSines {
public:
    DiveSines();
    // Inline: a glide asks for a hundred of them.
    void of(float angle, float& sine, float& cosine) const {
        const float twice = angle * 2.0f;
        // Range first: turning a float beyond int's range (or not a number) into one is undefined.
        const bool inTable = twice >= 0.0f && twice < static_cast<float>(kHalfDegrees);
        const int i = inTable ? static_cast<int>(twice) : 0;
        if (!inTable || static_cast<float>(i) != twice) return compute(angle, sine, cosine);
        sine = sin_[static_cast<std::size_t>(i)];
        cosine = cos_[static_cast<std::size_t>(i)];
    }

private:
    static void compute(float angle, float& sine, float& cosine);
    static constexpr int kHalfDegrees = 721;  // 0 to 360 degrees
    std::vector<float> sin_ = std::vector<float>(kHalfDegrees, 0.0f);
    std::vector<float> cos_ = std::vector<float>(kHalfDegrees, 0.0f);
};

// Where the wingsuit goes from here, by the flight step's own rules: the body
// moves along the direction probe, whose pitch is the dive angle. Holding a
// dive raises the angle by half a degree a step up to 90; letting go lowers it
// by the same rate, but only while it is above 25 (an angle at or below 25
// stays). So the glide can only get steeper, and the autopilot's height
// control is when, and how long, to dive.
class GlidePath {
public:
    // The flight controller's own numbers (content/flight.json).
    static constexpr float kStep = flight::kStep;
    static constexpr float kDiveRate = flight::kDiveRate;
    static constexpr float kDiveFloor = flight::kDiveFloor;
    static constexpr float kDiveLimit = flight::kDiveLimit;
    // The body falls this much more each step: gravity acts on the set velocity within the step.
    static constexpr float kGravity = flight::kGravity;
    static constexpr float kGravityDrop = kGravity * kStep * kStep;

    struct State {
        Vec3 position{0.0f};
        float diveAngle = 15.0f;  // the flight step's `val`, degrees below level
        float speed = 0.0f;       // units per second along the path
    };

    // Height reached `distance` ahead (horizontally) when the dive is let go now.
    static float heightIfReleased(const State& s, float distance);
    // Height reached `distance` ahead when the dive is held from now on; very low
    // when the dive turns straight down before getting there.
    static float heightIfHeld(const State& s, float distance);
    // Height `distance` ahead when a stunt starts now: the body keeps `velocity` under
    // gravity for `stuntSeconds`, then glides on, let go, at `speedAfter`.
    static float heightAfterStunt(const State& s, const Vec3& velocity, float stuntSeconds, float speedAfter,
                                  float distance);
    // The dive angle one step later.
    static float nextAngle(float angle, bool diving);

    // The steps of one glide from one state (the angle moving, then the straight line),
    // so that many distances can be asked of it: each answer is exactly the one the
    // step-by-step walk gives.
    class Profile {
    public:
        void build(const State& s, bool diving, DiveSines* sines = nullptr);
        bool builtFor(const State& s, bool diving) const;
        // Built for the same dive angle and speed, from any height.
        bool sameShape(const State& s, bool diving) const;
        float heightAt(float distance) const;

    private:
        struct Step {
            float covered;  // before the step
            float height;   // before the step
            float run;
            float drop;
            float reach;  // covered + run
        };
        State from_;
        bool diving_ = false;
        bool built_ = false;
        bool increasing_ = true;  // reach never falls: the first step past a distance is found by halving
        std::vector<Step> steps_;
        Step straight_{};
    };

    // The profiles of the last few glides asked about: a frame asks about the same
    // states for every target of the course.
    class Cache {
    public:
        float heightIfReleased(const State& s, float distance) { return profile(s, false).heightAt(distance); }
        float heightIfHeld(const State& s, float distance) { return profile(s, true).heightAt(distance); }

    private:
        const Profile& profile(const State& s, bool diving);
        std::array<Profile, 4> profiles_;
        std::size_t next_ = 0;
        DiveSines sines_;
    };

private:
    static float heightAt(const State& s, float distance, bool diving);
};

}  // namespace ws
