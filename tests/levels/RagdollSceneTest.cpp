// The ragdoll on the real level 3: at a crash the limbs stop being carried and fall on
// their own, joined to each other; they come to rest on the terrain before the fail
// screen, and a respawn carries them again in the pose they had.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Terrain.h"
#include "engine/ui/UiSystem.h"
#include "game/level/UIcontrol.h"
#include "game/player/wing.h"
#include "tests/levels/LevelScene.h"

namespace ws::test {
namespace {

class RagdollScene : public LevelScene {
protected:
    std::vector<RigidBody*> limbs() const {
        std::vector<RigidBody*> out;
        for (const Ref<RigidBody>& l : player().Ragdolls) out.push_back(l.get());
        return out;
    }
    // Each joint's two ends: the anchor on its limb and the same point on the other
    // body, where they were when the crash came.
    struct Pair {
        Transform* limb;
        Vec3 anchor;
        Transform* other;
        Vec3 onOther;
    };
    std::vector<Pair> pairs() const {
        std::vector<Pair> out;
        for (RigidBody* l : limbs()) {
            const Joint* j = l->object().getComponent<Joint>();
            if (!j || !j->connectedBody) continue;
            Transform& other = j->connectedBody->transform();
            out.push_back({&l->transform(), j->anchor, &other,
                           other.inverseTransformPoint(l->transform().transformPoint(j->anchor))});
        }
        return out;
    }
    static float worstGap(const std::vector<Pair>& ps) {
        float worst = 0;
        for (const Pair& p : ps) {
            worst = std::max(worst, glm::length(p.limb->transformPoint(p.anchor) - p.other->transformPoint(p.onOther)));
        }
        return worst;
    }
    float groundBelow(const Vec3& at) const { return find("Terrain").getComponent<Terrain>()->heightAt(at); }
    float gravity() const { return -PhysicsSystem::of(*engine).world().gravity().y; }
};

// Stopped in the open air, the limbs drop as a free fall does, together.
TEST_F(RagdollScene, AfterAMidAirCrashTheLimbsFallFreelyJoinedToEachOther) {
    start(3);
    ASSERT_TRUE(runWhileNot([&] { return active("Canvas/Controls"); }, 20.0)) << "the controls never showed";
    ASSERT_EQ(limbs().size(), 6u);
    for (RigidBody* l : limbs()) ASSERT_TRUE(l->isKinematic()) << "carried before the crash";
    hud().Exitclicked();  // velocity zeroed, Crashnow
    ASSERT_TRUE(player().Isstop);
    const std::vector<Pair> joined = pairs();
    ASSERT_EQ(joined.size(), 5u);
    std::vector<Vec3> at0;
    for (RigidBody* l : limbs()) at0.push_back(l->transform().position());
    const double t0 = engine->time().time();
    float gap = 0;
    while (engine->time().time() - t0 < 0.4) {
        frame();
        gap = std::max(gap, worstGap(joined));
    }
    const float t = static_cast<float>(engine->time().time() - t0);
    const float fall = 0.5f * gravity() * t * t;
    for (size_t i = 0; i < at0.size(); ++i) {
        SCOPED_TRACE(limbs()[i]->object().name());
        EXPECT_FALSE(limbs()[i]->isKinematic());
        const Vec3 d = limbs()[i]->transform().position() - at0[i];
        std::printf("%-9s fell %.3f m in %.2f s (free fall %.3f m), %.3f m sideways\n",
                    limbs()[i]->object().name().c_str(), -d.y, t, fall, std::hypot(d.x, d.z));
        EXPECT_NEAR(-d.y, fall, 0.15f * fall);
        EXPECT_LT(std::hypot(d.x, d.z), 0.3f);
    }
    std::printf("widest gap at a joint: %.3f m\n", gap);
    EXPECT_LT(gap, 0.08f);
}

// Into the mountain side: the body crumples onto the slope and lies still before the
// fail screen, joined, above the ground, near where it hit.
TEST_F(RagdollScene, AfterATerrainCrashTheLimbsComeToRestOnTheGround) {
    start(3, R"({"t": 6, "axis": "Vertical", "value": 1})");
    ASSERT_TRUE(runWhileNot([&] { return player().Isstop; }, 30.0)) << "no crash";
    const std::vector<Pair> joined = pairs();
    const Vec3 hit = limbs()[0]->transform().position();
    const double t0 = engine->time().time();
    float gap = 0, below = 0, away = 0, fastest = 0;
    double restAt = -1;
    while (!active("Canvas/Levelfailset") && engine->time().time() - t0 < 3.0) {
        frame();
        gap = std::max(gap, worstGap(joined));
        fastest = 0;
        for (RigidBody* l : limbs()) {
            const Vec3 p = l->transform().position();
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
            below = std::max(below, groundBelow(p) - p.y);
            away = std::max(away, glm::length(p - hit));
            fastest = std::max(fastest, glm::length(l->velocity()));
        }
        if (fastest < 0.3f && restAt < 0) restAt = engine->time().time() - t0;
        if (fastest >= 0.3f) restAt = -1;
    }
    std::printf("terrain crash: widest gap %.3f m, deepest below ground %.3f m, farthest %.2f m from the hit, "
                "at rest from %.2f s (fastest limb now %.2f m/s)\n",
                gap, below, away, restAt, fastest);
    EXPECT_LT(gap, 0.1f);
    EXPECT_LT(below, 0.2f) << "a limb went into the ground";
    EXPECT_LT(away, 4.0f) << "the ragdoll flew apart";
    EXPECT_GE(restAt, 0.0) << "still moving at the fail screen";
    EXPECT_LT(restAt, 1.8);
}

// Retry at the save point: every limb is carried again where it was on the model,
// with gravity and collider off, and falls with the next crash.
TEST_F(RagdollScene, RespawnCarriesTheLimbsAgainInTheirPose) {
    start(3);
    ASSERT_TRUE(runWhileNot([&] { return active("Canvas/Controls"); }, 20.0)) << "the controls never showed";
    struct Home {
        Transform* parent;
        Vec3 position;
        Quat rotation;
    };
    std::vector<Home> homes;
    for (RigidBody* l : limbs())
        homes.push_back({l->transform().parent(), l->transform().localPosition(), l->transform().localRotation()});
    player().transform().setPosition(find("Course/Savepoint1").transform().position() - Vec3(0, 0, 6));
    player().thisobj->setVelocity(Vec3(0, -5, 40));
    ASSERT_TRUE(runWhileNot([] { return glm::length(UIcontrol::Savepos) > 0; }, 1.0)) << "no save pose";
    player().transform().setPosition(find("Obstacles/Rock1").transform().position() + Vec3(0, 2, -12));
    player().thisobj->setVelocity(Vec3(0, -5, 40));
    ASSERT_TRUE(runWhileNot([&] { return active("Canvas/Levelfailset"); }, 4.0)) << "no fail screen";
    ASSERT_NE(limbs()[1]->transform().parent(), homes[1].parent) << "the limbs were never let go";
    ASSERT_TRUE(engine->services().get<ui::UiSystem>()->click("Canvas/Levelfailset/Box/Retrybtn"));
    frame();
    for (size_t i = 0; i < homes.size(); ++i) {
        RigidBody& l = *limbs()[i];
        SCOPED_TRACE(l.object().name());
        EXPECT_TRUE(l.isKinematic());
        EXPECT_FALSE(l.useGravity());
        EXPECT_FALSE(l.object().getComponent<Collider>()->enabled());
        EXPECT_EQ(l.transform().parent(), homes[i].parent);
        EXPECT_LT(glm::length(l.transform().localPosition() - homes[i].position), 1e-4f);
        EXPECT_GT(std::fabs(glm::dot(l.transform().localRotation(), homes[i].rotation)), 0.9999f);
    }
    // Carried along with the flight again.
    const Vec3 before = limbs()[0]->transform().position();
    runFor(1.0);
    EXPECT_GT(glm::length(limbs()[0]->transform().position() - before), 5.0f);
    EXPECT_TRUE(limbs()[0]->isKinematic());
}

}  // namespace
}  // namespace ws::test
