// The first-person view on a real level: once switched, the camera sits on the
// player's first-person anchor and looks where the player flies.
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "game/camera/Camfollow.h"
#include "game/level/UIcontrol.h"
#include "game/player/wing.h"
#include "tests/levels/LevelScene.h"

namespace ws::test {
namespace {

class FirstPersonViewTest : public LevelScene {
protected:
    // Degrees between where the lens looks and where the body moves.
    float lookOffFlight() const {
        Camera* lens = player()._camfollow->object().getComponentInChildren<Camera>(true);
        const Vec3 look = lens->transform().forward();
        const Vec3 v = player().thisobj->velocity();
        return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(look), glm::normalize(v)), -1.0f, 1.0f)));
    }
};

TEST_F(FirstPersonViewTest, LooksAlongTheFlightWhileFlyingAndSteering) {
    start(3,
          // a lean to the right and a dive, so the probe turns and tilts under the view
          "{\"t\": 9.0, \"key\": \"Right\", \"down\": true}\n"
          "{\"t\": 9.6, \"key\": \"Right\", \"down\": false}\n"
          "{\"t\": 10.5, \"key\": \"Down\", \"down\": true}\n"
          "{\"t\": 11.0, \"key\": \"Down\", \"down\": false}\n");
    ASSERT_TRUE(runWhileNot([&] { return active("Canvas/Controls"); }, 10.0)) << "never launched";
    hud().Changecamview();
    ASSERT_EQ(player()._camfollow->Camviewvalue, 2);
    float worst = 0.0f;
    for (int i = 0; i < 240; ++i) {
        frame();
        if (i < 30) continue;  // the view settles on its anchor
        worst = std::max(worst, lookOffFlight());
        ASSERT_LT(glm::distance(player()._camfollow->transform().position(),
                                player()._fpscamview->transform().position()),
                  0.5f);
    }
    EXPECT_LT(worst, 5.0f) << "the first-person camera looks " << worst << " degrees off the flight";
}

}  // namespace
}  // namespace ws::test
