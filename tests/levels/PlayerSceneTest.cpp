// The player's body on the real level 3, in the moments where frame and physics
// step part: a crash (only gravity and contacts move the body), the release of a
// ramp throw, one-frame key taps, and the descent under the canopy.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Terrain.h"
#include "game/level/UIcontrol.h"
#include "game/player/wing.h"
#include "tests/levels/LevelScene.h"

namespace ws::test {
namespace {

class PlayerScene : public LevelScene {
protected:
    // Level 3 (no tutorial) flown until the controls show.
    void flying() {
        start(3);
        ASSERT_TRUE(runWhileNot([&] { return active("Canvas/Controls"); }, 20.0)) << "the controls never showed";
    }
    RigidBody& body() const { return *player().thisobj; }
    Input& input() const { return *engine->services().get<Input>(); }
    std::uint64_t steps() const { return PhysicsSystem::of(*engine).world().stepCount(); }
    float groundBelow(const Vec3& at) const { return find("Terrain").getComponent<Terrain>()->heightAt(at); }
    static float horizontal(const Vec3& d) { return std::hypot(d.x, d.z); }
};

// A crash in the open air: the body is stopped, then falls freely; the limbs that get
// their colliders at the crash do not push the player's own capsule about.
TEST_F(PlayerScene, AfterAMidAirCrashTheBodyFallsFreelyAndDoesNotDrift) {
    flying();
    const Vec3 p0 = player().transform().position();
    ASSERT_GT(p0.y - groundBelow(p0), 40.0f) << "not high enough for a free fall";
    hud().Exitclicked();  // the crash of leaving through the pause panel: velocity zeroed, Crashnow
    ASSERT_TRUE(player().Isstop);
    const double t0 = engine->time().time();
    runFor(1.9);
    const float t = static_cast<float>(engine->time().time() - t0);
    const Vec3 d = player().transform().position() - p0;
    const float g = -PhysicsSystem::of(*engine).world().gravity().y;
    std::printf("mid-air crash: fell %.2f m in %.2f s (free fall %.2f m), drifted %.2f m\n", -d.y, t,
                0.5f * g * t * t, horizontal(d));
    EXPECT_NEAR(-d.y, 0.5f * g * t * t, 1.0f);
    EXPECT_LT(horizontal(d), 0.2f);
}

// A crash into the mountain side: from the crash to the fail screen the body rests or
// slides a little under gravity, it is not shoved across the slope.
TEST_F(PlayerScene, AfterATerrainCrashTheBodyStaysWhereItHit) {
    start(3, R"({"t": 6, "axis": "Vertical", "value": 1})");
    ASSERT_TRUE(runWhileNot([&] { return player().Isstop; }, 30.0)) << "no crash";
    const Vec3 p0 = player().transform().position();
    float most = 0;
    ASSERT_TRUE(runWhileNot(
        [&] {
            most = std::max(most, horizontal(player().transform().position() - p0));
            return active("Canvas/Levelfailset");
        },
        2.5));
    std::printf("terrain crash: the body moved up to %.2f m sideways before the fail screen\n", most);
    EXPECT_LT(most, 1.5f);
}

// The throw hands over to the flight without a jump: the body, released after 1.75 s,
// moves on its first free step as the flight step drives it, and is not pulled back by
// the throw's forward move ending a frame late.
TEST_F(PlayerScene, RampThrowHandsOverToTheFlightWithoutAJump) {
    flying();
    // Just above the middle of the ramp's top face, flying along +z.
    Transform& ramp = find("Meadow/Ramp").transform();
    player().transform().setPosition(ramp.position() + ramp.up() * 4.6f);
    player().transform().setEulerAngles(Vec3(0));
    body().setVelocity(Vec3(0, -2, 40));
    ASSERT_TRUE(runWhileNot([&] { return body().isKinematic(); }, 0.5)) << "the ramp did not throw";
    ASSERT_TRUE(runWhileNot([&] { return !body().isKinematic(); }, 2.0)) << "the throw never ended";
    const Vec3 released = player().transform().position();
    const std::uint64_t s = steps();
    ASSERT_TRUE(runWhileNot([&] { return steps() > s; }, 0.1));
    const Vec3 moved = player().transform().position() - released;
    const float expected = glm::length(body().velocity()) * 0.02f;
    std::printf("ramp release: first free step moved %.3f m (flight speed %.2f m/s, %.3f m a step)\n",
                glm::length(moved), glm::length(body().velocity()), expected);
    EXPECT_GT(moved.z, 0.5f);
    EXPECT_NEAR(glm::length(moved), expected, 0.1f * expected);
}

// One-frame key taps at every phase of frame against physics step, at 60 and 30
// frames a second: each tap of B fires the booster once, each tap of the space bar
// toggles the parachute exactly once.
TEST_F(PlayerScene, EveryOneFrameTapReachesTheFlightStepOnce) {
    for (float fps : {60.0f, 30.0f, 144.0f}) {
        SCOPED_TRACE(fps);
        UIcontrol::Clearsavepose();
        flying();
        const float dt = 1.0f / fps;
        // Down for one frame, then up; then on until a physics step has run since the press.
        auto tap = [&](const char* key) {
            const std::uint64_t before = steps();
            input().push(KeyEvent{key, true});
            engine->frame(dt);
            input().push(KeyEvent{key, false});
            engine->frame(dt);
            while (steps() == before) engine->frame(dt);
        };
        const int taps = 12;
        int boosts = 0;
        int toggles = 0;
        for (int i = 0; i < taps; ++i) {
            player().Isbooster = false;
            tap("B");
            if (player().Isbooster) ++boosts;
            for (int k = 0; k < i % 6; ++k) engine->frame(dt);  // every phase of frame against step
            const int before = player().Flycount;
            tap("Space");
            if (player().Flycount != before) ++toggles;
            for (int k = 0; k < 1 + i % 5; ++k) engine->frame(dt);
        }
        std::printf("%.0f fps: %d of %d taps of B fired the booster, %d of %d taps of Space toggled the parachute\n",
                    fps, boosts, taps, toggles, taps);
        EXPECT_EQ(boosts, taps);
        EXPECT_EQ(toggles, taps);
    }
}

// With the stick held back under the canopy the player turns and tilts, but the probe
// keeps the dive angle it had when the canopy opened: the descent never climbs.
TEST_F(PlayerScene, UnderTheCanopyHoldingTheStickBackNeverClimbs) {
    flying();
    runFor(1.0);
    hud().Parachutenow();
    ASSERT_EQ(player().Flycount, 0);
    const float dive = player().Canopydive;
    ASSERT_GT(dive, 10.0f);
    input().push(AxisOverrideEvent{"Vertical", -1.0f});
    float climb = -1e9f;
    float lowest = 1e9f;
    float worst = 0;  // largest difference of the descent's dive angle from the one at opening
    frame();
    for (int i = 0; i < 6 * 60; ++i) {
        frame();
        if (player().Isstop) break;
        const Vec3 v = body().velocity();
        climb = std::max(climb, v.y);
        lowest = std::min(lowest, v.y);
        worst = std::max(worst, std::abs(glm::degrees(std::asin(-v.y / glm::length(v))) - dive));
    }
    std::printf("under the canopy, stick back: vertical speed between %.2f and %.2f m/s, dive %.1f deg kept within %.2f deg\n",
                lowest, climb, dive, worst);
    ASSERT_FALSE(player().Isstop) << "crashed under the canopy";
    EXPECT_LT(climb, 0.0f);
    EXPECT_LT(worst, 1.0f);  // the velocity read after the step carries that step's gravity
    // The canopy still turns the player: the stick moves the heading.
    EXPECT_NE(player().transform().eulerAngles().y, 0.0f);
}

}  // namespace
}  // namespace ws::test
