/*
 * Builds a course of two rings and a player, runs frames and checks which ring's picture is being
 * scaled. The pulse belongs to the nearest active ring ahead of the player, so moving the player
 * past a ring or deactivating one hands it on. A ring that loses it must get back its picture's
 * scale and colour. The growth is measured on the "Glow" child, because the ring object itself is
 * the trigger.
 */
#include "game/scenery/Nextringpulse.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTypes.h"
#include "game/scenery/SceneryTypes.h"
#include "game/tween/Tweener.h"

namespace ws {
namespace {

constexpr float kFrame = 0.02f;

// A course of two rings (22 m, their pictures on "Glow" children) and a player before them.
class NextringpulseTest : public ::testing::Test {
protected:
    NextringpulseTest() : engine(EngineConfig{}) {
        registerRenderTypes(TypeRegistry::instance());
        registerSceneryTypes(TypeRegistry::instance());
        Tweener::install(engine);
        // The trigger carries the scale of 22 and the picture keeps a local scale of 1, so a local
        // reading above 1 is the pulse alone.
        auto ring = [](const char* name, int z) {
            return nlohmann::json{{"name", name}, {"tag", "Checkpoint"}, {"position", {0, 0, z}}, {"scale", {22, 22, 22}},
                                  {"children", {{{"name", "Glow"},
                                                 {"components", {{{"type", "MeshRenderer"}, {"mesh", "course_ring"},
                                                                  {"material", {{"color", "#ffcf30"}}}}}}}}}};
        };
        // Listed far ring first: the pulse goes by the course's direction, not by the file's order.
        engine.instantiate(Prefab("Course", "test.json",
                                  {{"name", "Course"}, {"components", {{{"type", "Nextringpulse"}}}},
                                   {"children", {ring("Ring2", 200), ring("Ring1", 100)}}}));
        engine.instantiate(Prefab("Player", "test.json", {{"name", "Player"}, {"tag", "Player"}}));
        pulse = engine.findObject("Course")->getComponent<Nextringpulse>();
        ring1 = engine.findObject("Course/Ring1");
        ring2 = engine.findObject("Course/Ring2");
        player = engine.findObject("Player");
    }
    Object* glow(Object* ring) const { return ring->findChild("Glow"); }
    // The largest scale the glow reaches over n frames.
    float largest(Object* ring, int n) {
        // The scale swings up and down, so a single reading could hit a low point; the peak over
        // the frames tells whether it pulsed. The call also moves the game on by n frames.
        float most = 0;
        for (int i = 0; i < n; ++i) {
            engine.frame(kFrame);
            most = std::max(most, glow(ring)->transform().localScale().x);
        }
        return most;
    }

    Engine engine;
    Nextringpulse* pulse = nullptr;
    Object *ring1 = nullptr, *ring2 = nullptr, *player = nullptr;
};

TEST_F(NextringpulseTest, TheNearestRingAheadPulsesItsPictureNotItsTrigger) {
    EXPECT_GT(largest(ring1, 40), 1.1f);
    EXPECT_EQ(pulse->pulsing(), ring1);
    EXPECT_EQ(ring1->transform().localScale(), Vec3(22.0f)) << "the trigger keeps its size";
    // Compared exactly, since a ring that is not next must not be touched.
    EXPECT_EQ(glow(ring2)->transform().localScale(), Vec3(1.0f));
}

TEST_F(NextringpulseTest, APassedOrTakenRingHandsThePulseOnAndIsPutBack) {
    // Ten frames leave the first ring in the middle of its pulse, so putting it back takes real
    // work.
    largest(ring1, 10);
    // Past the ring at 100 and short of the one at 200.
    player->transform().setPosition({0, 0, 150});
    EXPECT_GT(largest(ring2, 40), 1.1f);
    EXPECT_EQ(pulse->pulsing(), ring2);
    EXPECT_EQ(glow(ring1)->transform().localScale(), Vec3(1.0f));
    // The hex colour #ffcf30 as fractions: 207 / 255 is about 0.812 and 48 / 255 about 0.188.
    const Color gold(1.0f, 0xcf / 255.0f, 0x30 / 255.0f, 1.0f), back = glow(ring1)->getComponent<MeshRenderer>()->color();
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(back[i], gold[i], 1e-3f) << "its own colour again";
    ring2->setActive(false);  // flown through
    engine.frame(kFrame);
    // The first ring, at 100, is still active but lies behind the player at 150, so no ring is
    // left to pulse.
    EXPECT_EQ(pulse->pulsing(), nullptr);
    EXPECT_EQ(glow(ring2)->transform().localScale(), Vec3(1.0f));
}

}  // namespace
}  // namespace ws
