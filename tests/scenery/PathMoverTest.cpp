/*
 * Plays the Movers scene frame by frame and checks where the movers are at chosen times, so a
 * change in a path, a rest or a pass length shows as a wrong position. The fixture loads the scene
 * and runs one frame, so a test body starts 0.02 s into the run. From there timeline() goes
 * through a list of times with their checks and run() advances by a span, both on the one engine.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTypes.h"
#include "game/scenery/Cardrifting.h"
#include "game/scenery/Createmeshpath.h"
#include "game/scenery/Parachutemove.h"
#include "game/scenery/Ropemove.h"
#include "game/scenery/SceneryTypes.h"

namespace ws {
namespace {

constexpr float kFrame = 0.02f;

// content/scenes/Movers.json: a drifter on three markers 10 apart along x (the
// middle one without a renderer), a rope on three markers 4 apart with 4 s
// passes, and a one-way mover starting 10 units short of its first marker.
class PathMoverTest : public ::testing::Test {
protected:
    // The load is checked with EXPECT because a fatal ASSERT cannot be used in a constructor.
    PathMoverTest() : engine(EngineConfig{SCENERY_TEST_CONTENT}) {
        registerRenderTypes(TypeRegistry::instance());
        registerSceneryTypes(TypeRegistry::instance());
        EXPECT_TRUE(engine.loadSceneNow("Movers"));
        engine.frame(kFrame);
    }
    Vec3 at(const char* path) const { return engine.findObject(path)->transform().position(); }
    // The renderer pointer is used unchecked, so this cannot be asked about the drifter's middle
    // marker, which has none.
    bool rendered(const char* path) const { return engine.findObject(path)->getComponent<MeshRenderer>()->enabled(); }
    void run(float seconds) {
        // Rounds to the nearest frame, because a quotient such as 24.98 / 0.02 may land just under
        // 1249 and would lose a frame if cut off.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i) engine.frame(kFrame);
    }
    // Runs to each time (seconds from the start of the first frame, which already moved
    // what it asked to move) in turn and checks there.
    void timeline(const std::vector<std::pair<float, std::function<void()>>>& checks) {
        float now = kFrame;
        for (const auto& [time, check] : checks) {
            // Times must rise through the list: an earlier one gives a negative count and runs no
            // frames.
            run(time - now);
            now = time;
            SCOPED_TRACE("at " + std::to_string(time) + " s");
            check();
        }
    }

    Engine engine;
};

void expectAt(const Vec3& actual, const Vec3& expected, float tolerance = 1e-3f) {
    EXPECT_LT(glm::distance(actual, expected), tolerance) << "at (" << actual.x << ", " << actual.y << ", "
                                                          << actual.z << ")";
}

// Speed works as the seconds of one pass: 20 units in 50 s is 0.4 units per second, so 0.5 s after
// a turn the drifter is 0.2 from the end. The first frame alone moves it 0.008, hence the wider
// tolerance there.
TEST_F(PathMoverTest, ParachuteDriftsBothWaysForEverWithoutPausing) {
    auto* drift = engine.findComponent<Parachutemove>();
    EXPECT_EQ(drift->Speed, 50);
    ASSERT_EQ(drift->Path.size(), 3u);
    expectAt(drift->Path[1], {10, 0, 0});
    EXPECT_FALSE(rendered("Driftpath/D0"));
    EXPECT_FALSE(rendered("Driftpath/D2"));

    timeline({
        {kFrame, [&] { expectAt(at("Drifter"), {0, 0, 0}, 1e-2f); }},
        {25.0f, [&] { expectAt(at("Drifter"), {10, 0, 0}, 2e-3f); }},
        {50.0f, [&] { expectAt(at("Drifter"), {20, 0, 0}, 2e-3f); }},
        {50.5f, [&] { EXPECT_LT(at("Drifter").x, 19.9f) << "turns back at once"; }},
        {75.0f, [&] { expectAt(at("Drifter"), {10, 0, 0}, 2e-3f); }},
        {100.0f, [&] { expectAt(at("Drifter"), {0, 0, 0}, 2e-3f); }},
        {100.5f, [&] { EXPECT_GT(at("Drifter").x, 0.1f) << "and forwards again"; }},
    });
}

// Ten seconds of rest and four of travel put the passes at 10 to 14, 24 to 28 and 38 to 42 s, so
// 12, 26 and 40 s fall on the middle marker.
TEST_F(PathMoverTest, RopeRestsTenSecondsBeforeEveryPass) {
    const Vec3 r0{0, 5, 0}, r1{4, 5, 0}, r2{8, 5, 0};
    timeline({
        {kFrame, [&] { expectAt(at("Rope"), r0); }},
        {9.9f, [&] { expectAt(at("Rope"), r0); }},
        {12.0f, [&] { expectAt(at("Rope"), r1); }},
        {14.0f, [&] { expectAt(at("Rope"), r2); }},
        {23.9f, [&] { expectAt(at("Rope"), r2); }},
        {26.0f, [&] { expectAt(at("Rope"), r1); }},
        {28.0f, [&] { expectAt(at("Rope"), r0); }},
        {37.9f, [&] { expectAt(at("Rope"), r0); }},
        {40.0f, [&] { expectAt(at("Rope"), r1); }},
    });
    EXPECT_TRUE(rendered("R0")) << "the rope's markers stay visible";
}

TEST_F(PathMoverTest, MeshPathCurvesInFromWhereItStandsAndStopsAtTheEnd) {
    auto* mesh = engine.findComponent<Createmeshpath>();
    EXPECT_EQ(mesh->markersRecorded(), 3);
    ASSERT_EQ(mesh->pos.size(), 3u);
    expectAt(mesh->pos[2], {10, 0, 0});
    EXPECT_FALSE(rendered("Meshpoints/M0"));
    EXPECT_FALSE(rendered("Meshpoints/M2"));

    run(0.1f);
    EXPECT_LT(glm::distance(at("Mover"), Vec3(-10, 0, 0)), 1.0f) << "no jump to the first marker";
    float closestToFirst = 1e9f;
    for (int i = 0; i < 250; ++i) {
        // Sampled before each step, so the position left by the run above counts too.
        closestToFirst = std::min(closestToFirst, glm::distance(at("Mover"), Vec3(0, 0, 0)));
        engine.frame(kFrame);
    }
    EXPECT_LT(closestToFirst, 0.2f) << "the curve runs through the first marker";
    expectAt(at("Mover"), {10, 0, 0});
    // Three more seconds show that it rests at the end instead of looping back.
    run(3.0f);
    expectAt(at("Mover"), {10, 0, 0});
}

TEST_F(PathMoverTest, CardriftingHoldsItsSettingsAndDoesNothing) {
    auto* car = engine.findComponent<Cardrifting>();
    EXPECT_EQ(car->Movepoints.size(), 2u);
    EXPECT_FLOAT_EQ(car->Timetodrift, 3.0f);
    const Vec3 before = at("R2");
    EXPECT_TRUE(car->call("Makecardrift"));
    // A second of frames follows the call, so a motion that began late would show as well.
    run(1.0f);
    expectAt(at("R2"), before);
}

}  // namespace
}  // namespace ws
