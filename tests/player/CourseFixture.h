#pragma once
// The flight fixture with a course around the player: static volumes and solids
// placed in code, real physics contacts with the player's crash detectors, and
// the sound sources that the course's one-shots play on.
#include <string>

#include "engine/core/Math.h"
#include "tests/player/FlightFixture.h"

namespace ws {

class Checkcrash;
class Collider;

namespace test {

class CourseFixture : public FlightFixture {
protected:
    CourseFixture();

    // A static trigger volume with this tag, as rings, save points, stunt markers
    // and the finish are built.
    Object* volume(const std::string& name, const std::string& tag, const Vec3& position, float radius = 0.5f);
    // A static solid obstacle; layer 0 unless given.
    Object* rock(const std::string& name, const Vec3& position, float radius = 1.0f, int layer = 0);
    // Launched and flying along the direction probe at `speed` (the flight step's
    // speed value, so the body moves speed x 0.02 units per second).
    void fly(float speed = 1000.0f);

    Checkcrash& detector(int i) const;
    // Clip last played on a sound-manager source ("" when none).
    const std::string& played(int source) const;

    AudioSource* checkpointSource = nullptr;
    AudioSource* completeSource = nullptr;
    AudioSource* hitSource = nullptr;
};

}  // namespace test
}  // namespace ws
