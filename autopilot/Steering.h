#pragma once
#include "game/player/FlightModel.h"

namespace ws {

// Turns what the autopilot wants (a heading, a dive or none) into stick values
// that the flight step reads the way the player's stick would: 25 x reading
// degrees a second on the heading accumulator, a dive only while the "Downlean"
// pose is up, and that pose raised or dropped by the lean rules (a lean needs
// its axis to be the larger one and above the lean threshold).
class Steering {
public:
    struct Stick {
        float horizontal = 0.0f;
        float vertical = 0.0f;
    };

    // The heading limit around the heading at set-up.
    static constexpr float kHeadingLimit = flight::kHeadingLimit;
    // Largest side reading while a vertical reading of 1 must stay the larger axis.
    static constexpr float kSideWhileVertical = 0.95f;
    // A forward push on the ground below the lean threshold, so it raises no dive.
    static constexpr float kGroundPush = 0.25f;

    // The heading accumulator value that points at `bearing` (degrees), within the limits around `initialHeading`.
    static float headingSetpoint(float initialHeading, float bearing);
    // Side reading that moves the accumulator from `current` to `wanted` over about two steps.
    static float headingAxis(float current, float wanted);
    // Air stick: `side` from headingAxis; `dive` held or not; `diveRaised` whether the dive pose is up now.
    static Stick air(float side, bool dive, bool diveRaised);
    // Ground stick: turn by `headingError` degrees while pushing forward.
    static Stick ground(float headingError, bool diveRaised);

    // Degrees in (-180, 180].
    static float wrap180(float degrees);
};

}  // namespace ws
