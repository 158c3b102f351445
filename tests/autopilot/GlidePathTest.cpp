// The glide prediction against the game's own flight step.
#include <glm/geometric.hpp>

#include "autopilot/GlidePath.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "game/player/wing.h"
#include "tests/autopilot/TinyCourse.h"

namespace ws::test {
namespace {

class GlidePrediction : public TinyCourse {
protected:
    void stickVertical(float value) { engine->services().get<Input>()->push(AxisOverrideEvent{"Vertical", value}); }

    GlidePath::State stateAt(size_t i) const {
        return {samples[i].position, samples[i].val, glm::length(samples[i].velocity)};
    }
    static float run(const Sample& a, const Sample& b) {
        return glm::length(Vec2(b.position.x - a.position.x, b.position.z - a.position.z));
    }
};

TEST_F(GlidePrediction, MatchesTheFlightWithTheDiveLetGoAndHeld) {
    build(0, 0, 200);
    ASSERT_TRUE(runUntil([&] { return gameTime() >= 3.0; }, 5));
    const size_t resting = samples.size() - 1;
    // Dive for half a second, then pull back: the angle climbs to about 27 and sinks back to 25.
    stickVertical(1);
    ASSERT_TRUE(runUntil([&] { return gameTime() >= 3.5; }, 1));
    stickVertical(-1);
    frame();
    const size_t letGo = samples.size() - 1;
    ASSERT_GT(samples[letGo].val, 26.0f);
    ASSERT_TRUE(runUntil([&] { return gameTime() >= 10.0; }, 8));
    const size_t later = samples.size() - 1;
    // Predicted from the resting glide, from the moment the dive is let go (angle
    // still above 25, sinking), and 300 steps on.
    EXPECT_NEAR(GlidePath::heightIfReleased(stateAt(resting - 60), run(samples[resting - 60], samples[resting])),
                samples[resting].position.y, 0.05f);
    EXPECT_NEAR(GlidePath::heightIfReleased(stateAt(letGo), run(samples[letGo], samples[later])),
                samples[later].position.y, 0.5f);
    EXPECT_FLOAT_EQ(samples[later].val, GlidePath::kDiveFloor);

    // Held: the angle climbs to 90 and the drop follows it.
    stickVertical(1);
    frame();
    const size_t holdFrom = samples.size() - 1;
    ASSERT_TRUE(runUntil([&] { return samples.size() > holdFrom + 60; }, 3));
    const size_t held = holdFrom + 60;
    EXPECT_NEAR(GlidePath::heightIfHeld(stateAt(holdFrom), run(samples[holdFrom], samples[held])),
                samples[held].position.y, 0.5f);
}

}  // namespace
}  // namespace ws::test
