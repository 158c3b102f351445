// The glide prediction against the game's own flight step.
#include <cmath>
#include <limits>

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

// The flight step's glide walked one step at a time, as the prediction first did it:
// the profiles and their cache must give exactly these heights, bit for bit, or the
// autopilot would fly a level differently.
float walkedHeight(const GlidePath::State& s, float distance, bool diving) {
    const float stepLength = s.speed * GlidePath::kStep;
    float height = s.position.y;
    if (distance <= 0.0f) return height;
    if (stepLength <= 0.0f) return std::numeric_limits<float>::lowest();
    float angle = s.diveAngle;
    float covered = 0.0f;
    for (;;) {
        const float next = GlidePath::nextAngle(angle, diving);
        const float rad = angle * math::kDeg2Rad;
        const float run = stepLength * std::cos(rad);
        const float drop = stepLength * std::sin(rad) + GlidePath::kGravityDrop;
        if (next == angle) {
            if (run <= 1e-4f) return std::numeric_limits<float>::lowest();
            return height - (distance - covered) * (drop / run);
        }
        if (covered + run >= distance) return height - (distance - covered) / run * drop;
        covered += run;
        height -= drop;
        angle = next;
    }
}

TEST(GlideProfiles, AnswerExactlyAsTheStepWalk) {
    struct Case {
        float angle;
        float speed;
    };
    // Whole half degrees (the cached sines), odd angles, the floor, the limit, past it, no speed.
    const Case cases[] = {{15.0f, 60.0f}, {25.0f, 60.0f}, {37.5f, 45.0f}, {33.3f, 52.0f}, {89.5f, 70.0f},
                          {90.0f, 70.0f}, {92.25f, 40.0f}, {60.0f, 0.0f}, {26.0f, 0.001f}};
    const float distances[] = {-1.0f, 0.0f, 0.3f, 1.0f, 7.0f, 40.0f, 150.0f, 600.0f, 3000.0f};
    GlidePath::Cache cache;
    for (int round = 0; round < 2; ++round) {  // the second round reads the cached profiles
        for (const Case& c : cases) {
            const GlidePath::State s{Vec3(3.0f, 812.25f, -40.0f), c.angle, c.speed};
            for (float d : distances) {
                SCOPED_TRACE(testing::Message() << "angle " << c.angle << " speed " << c.speed << " distance " << d);
                EXPECT_EQ(cache.heightIfReleased(s, d), walkedHeight(s, d, false));
                EXPECT_EQ(cache.heightIfHeld(s, d), walkedHeight(s, d, true));
                EXPECT_EQ(GlidePath::heightIfReleased(s, d), walkedHeight(s, d, false));
                EXPECT_EQ(GlidePath::heightIfHeld(s, d), walkedHeight(s, d, true));
            }
        }
    }
}

TEST(GlideProfiles, ACachedProfileIsNotReusedForAnotherState) {
    GlidePath::Cache cache;
    const GlidePath::State a{Vec3(0.0f, 500.0f, 0.0f), 30.0f, 60.0f};
    GlidePath::State b = a;
    b.position.y = 499.0f;
    GlidePath::State c = a;
    c.diveAngle = 30.5f;
    GlidePath::State d = a;
    d.speed = 61.0f;
    EXPECT_EQ(cache.heightIfReleased(a, 200.0f), walkedHeight(a, 200.0f, false));
    for (const GlidePath::State& s : {b, c, d, a}) {
        EXPECT_EQ(cache.heightIfReleased(s, 200.0f), walkedHeight(s, 200.0f, false));
        EXPECT_EQ(cache.heightIfHeld(s, 200.0f), walkedHeight(s, 200.0f, true));
    }
}

// A body gliding on asks about the same dive angle and speed from a new height each
// frame; the answers must stay those of a walk from that height, whichever profile the
// cache gives them from (other glides asked in between).
TEST(GlideProfiles, AGlideFromANewHeightAnswersAsAFreshWalk) {
    GlidePath::Cache cache;
    const float distances[] = {0.0f, 0.4f, 5.0f, 90.0f, 700.0f, 4000.0f};
    float y = 812.25f;
    for (int frame = 0; frame < 40; ++frame) {
        y -= 0.37931f + 0.01f * static_cast<float>(frame % 3);
        const GlidePath::State now{Vec3(0.0f, y, 0.0f), 31.5f, 58.0f};
        GlidePath::State deeper = now;
        deeper.diveAngle = 32.0f;
        GlidePath::State other = now;  // now and then a glide that pushes a profile out
        other.speed = 40.0f + static_cast<float>(frame);
        auto same = [&](const GlidePath::State& s, bool held) {
            for (float d : distances) {
                SCOPED_TRACE(testing::Message() << "frame " << frame << " angle " << s.diveAngle << " speed "
                                                << s.speed << " held " << held << " distance " << d);
                EXPECT_EQ(held ? cache.heightIfHeld(s, d) : cache.heightIfReleased(s, d), walkedHeight(s, d, held));
            }
        };
        same(now, false);
        same(now, true);
        same(deeper, false);
        if (frame % 5 == 4) same(other, true);
    }
}

}  // namespace
}  // namespace ws::test
