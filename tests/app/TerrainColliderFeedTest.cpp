// The course's terrain is solid: its collider gets the heights the terrain draws.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Terrain.h"

namespace ws {
namespace {

// Compares two views of the same ground: the physics ray's hit point and the height the terrain
// component reports there.
TEST(TerrainColliderFeed, ARayDownOverTheCourseHitsTheTerrainWhereItIsDrawn) {
    std::random_device rd;
    auto data = std::filesystem::temp_directory_path() / ("ws-terrain-" + std::to_string(rd()));
    Options o;
    o.headless = true;
    o.dataDir = data.string();
    o.scene = "Flighttest";
    std::string error;
    auto engine = GameSetup::makeEngine(o, error);
    ASSERT_TRUE(engine) << error;
    ASSERT_TRUE(GameSetup::loadFirstScene(*engine, o));
    engine->frame(GameSetup::kHeadlessFrame);
    engine->frame(GameSetup::kHeadlessFrame);

    Terrain* terrain = engine->findComponent<Terrain>();
    ASSERT_NE(terrain, nullptr);
    // The sample points are offsets from the terrain's position; the second number of each runs
    // along z.
    const Vec3 corner = terrain->transform().position();
    for (Vec2 at : {Vec2(600, 1500), Vec2(2000, 2000), Vec2(1500, 800)}) {
        // Starting at 5000 and reaching 10000 down, the ray covers heights from 5000 to -5000.
        const Vec3 above(corner.x + at.x, 5000.0f, corner.z + at.y);
        auto hit = PhysicsSystem::of(*engine).rayCast(above, Vec3(0, -1, 0), 10000.0f);
        ASSERT_TRUE(hit) << "nothing below " << at.x << "," << at.y;
        // The ray stops at the first solid thing, so a hit on another object says nothing about
        // the terrain.
        if (hit->object != &terrain->object()) continue;  // a meadow or the cliff stands there
        EXPECT_NEAR(hit->point.y, terrain->heightAt(hit->point), 0.5f);
    }
    // The engine goes first, so that it no longer uses the data folder when that is deleted.
    engine.reset();
    std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace ws
