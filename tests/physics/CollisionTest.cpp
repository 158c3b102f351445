#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/physics/PhysicsTestWorld.h"

namespace ws {
namespace {

using test::at;
using test::kStep;

// A box dropped on a floor, with the floor on layer 8 or 9 and the pair 8-8 ignored.
struct LayerCase {
    const char* name;
    int floorLayer;
    bool landsOnFloor;
};

class PhysicsLayers : public ::testing::TestWithParam<LayerCase> {};

TEST_P(PhysicsLayers, MatrixDecidesWhoCollides) {
    const LayerCase c = GetParam();
    PhysicsWorld w;
    w.ignoreLayerCollision(8, 8);
    EXPECT_FALSE(w.layersCollide(8, 8));
    EXPECT_TRUE(w.layersCollide(8, 9));
    test::staticBox(w, at(0, -0.5f, 0), glm::vec3(10, 0.5f, 10), c.floorLayer);
    const BodyId b = test::body(w, at(0, 2, 0));
    test::attach(w, b, BoxShape{glm::vec3(0.5f)}, {}, false, 8);
    for (int i = 0; i < 100; ++i) w.step(kStep);
    if (c.landsOnFloor) {
        EXPECT_NEAR(w.pose(b).position.y, 0.5f, 0.05f);
    } else {
        EXPECT_LT(w.pose(b).position.y, -5.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PhysicsLayers,
                         ::testing::Values(LayerCase{"Ignored8_8", 8, false}, LayerCase{"Colliding8_9", 9, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsLayerMatrix, ChangingTheMatrixActsOnPairsAlreadyInContact) {
    PhysicsWorld w;
    test::staticBox(w, at(0, -0.5f, 0), glm::vec3(10, 0.5f, 10), 8);
    const BodyId b = test::body(w, at(0, 0.5f, 0));
    test::attach(w, b, BoxShape{glm::vec3(0.5f)}, {}, false, 8);
    for (int i = 0; i < 50; ++i) w.step(kStep);
    ASSERT_NEAR(w.pose(b).position.y, 0.5f, 0.05f);
    w.ignoreLayerCollision(8, 8);
    for (int i = 0; i < 50; ++i) w.step(kStep);
    EXPECT_LT(w.pose(b).position.y, -2.0f);
}

TEST(PhysicsLayerMatrix, ChildrenOfOneBodyKeepTheirOwnLayers) {
    PhysicsWorld w;
    w.ignoreLayerCollision(3, 4);
    test::staticBox(w, at(0, -0.5f, 0), glm::vec3(10, 0.5f, 10), 4);
    const BodyId b = test::body(w, at(0, 3, 0));
    test::attach(w, b, BoxShape{glm::vec3(0.5f)}, at(0, -1.5f, 0), false, 3);  // passes through
    test::attach(w, b, BoxShape{glm::vec3(0.5f)}, at(0, 0, 0), false, 5);      // lands
    for (int i = 0; i < 150; ++i) w.step(kStep);
    EXPECT_NEAR(w.pose(b).position.y, 0.5f, 0.05f);
}

class PhysicsRayCast : public ::testing::Test {
protected:
    void SetUp() override {
        floor = test::staticBox(w, at(0, 0, 0), glm::vec3(10, 0.5f, 10), 9);
        test::staticBox(w, at(0, 2, 0), glm::vec3(3, 0.5f, 3), 9, true);  // never hit
        mover = test::body(w, at(5, 3, 0), true);
        crate = test::attach(w, mover, BoxShape{glm::vec3(0.5f)}, at(0, 0, 0), false, 2);
    }
    PhysicsWorld w;
    ColliderId floor;
    BodyId mover;
    ColliderId crate;
};

TEST_F(PhysicsRayCast, HitsTheClosestSolidThroughTriggers) {
    const auto hit = w.rayCast(glm::vec3(0, 5, 0), glm::vec3(0, -2, 0), 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, floor);
    EXPECT_FALSE(hit->body.valid());
    EXPECT_NEAR(hit->distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hit->point.y, 0.5f, 1e-4f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);
}

TEST_F(PhysicsRayCast, FindsBodiesByTheirColliders) {
    const auto hit = w.rayCast(glm::vec3(5, 10, 0), glm::vec3(0, -1, 0), 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, crate);
    EXPECT_EQ(hit->body, mover);
    EXPECT_NEAR(hit->point.y, 3.5f, 1e-4f);
}

TEST_F(PhysicsRayCast, MissesOutsideTheMaskOrRange) {
    EXPECT_FALSE(w.rayCast(glm::vec3(0, 5, 0), glm::vec3(0, -1, 0), 100, ~(1u << 9)));
    EXPECT_FALSE(w.rayCast(glm::vec3(0, 5, 0), glm::vec3(0, -1, 0), 4.4f));
    EXPECT_FALSE(w.rayCast(glm::vec3(0, 5, 0), glm::vec3(0, 1, 0), 100));
    EXPECT_FALSE(w.rayCast(glm::vec3(0, 5, 0), glm::vec3(0), 100));
    // Past the crate on layer 2 when the mask leaves it out.
    const auto hit = w.rayCast(glm::vec3(5, 10, 0), glm::vec3(0, -1, 0), 100, 1u << 9);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, floor);
}

TEST_F(PhysicsRayCast, PassesThroughTheBodyItIsToldTo) {
    // Down through the crate: the floor under it, and the crate again for any other body.
    const auto through = w.rayCast(glm::vec3(5, 10, 0), glm::vec3(0, -1, 0), 100, kAllLayers, mover);
    ASSERT_TRUE(through);
    EXPECT_EQ(through->collider, floor);
    const BodyId other = test::body(w, test::at(-20, 0, 0), true);
    const auto hit = w.rayCast(glm::vec3(5, 10, 0), glm::vec3(0, -1, 0), 100, kAllLayers, other);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, crate);
}

TEST_F(PhysicsRayCast, DisabledCollidersAreNotHit) {
    w.setColliderEnabled(crate, false);
    const auto hit = w.rayCast(glm::vec3(5, 10, 0), glm::vec3(0, -1, 0), 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, floor);
}

// A landing slab on a block, both on bumpy ground, with a rock and a trigger about:
// hits on the slab answer "clear", anything else solid "blocked".
class PhysicsRayBlocked : public ::testing::Test {
protected:
    void SetUp() override {
        ColliderDesc ground;
        ground.shape = test::heightfield(41, 41, 5.0f, [](float x, float z) {
            return 10.0f + 6.0f * std::sin(x * 0.05f) * std::cos(z * 0.07f);
        });
        ground.pose = at(0, 0, 0);
        ground.user = &blocks;
        w.createCollider(ground);
        addBox(at(100, 20, 100), glm::vec3(30, 3, 40), &clears);   // the slab
        addBox(at(100, 5, 100), glm::vec3(28, 12, 38), &blocks);   // the block under it
        addBox(at(60, 30, 60), glm::vec3(4, 4, 4), &blocks);       // a crate in the air
        ColliderDesc rock;
        rock.shape = SphereShape{6.0f};
        rock.pose = at(140, 26, 150);
        rock.user = &blocks;
        w.createCollider(rock);
        ColliderDesc ring;
        ring.shape = BoxShape{glm::vec3(20)};
        ring.pose = at(80, 40, 80);
        ring.isTrigger = true;
        ring.user = &unsure;  // never asked: triggers are never hit
        w.createCollider(ring);
    }
    void addBox(PhysicsPose pose, glm::vec3 half, int* side) {
        ColliderDesc d;
        d.shape = BoxShape{half};
        d.pose = pose;
        d.user = side;
        w.createCollider(d);
    }
    RaySide side(void* user) const {
        if (user == &clears) return RaySide::Clears;
        if (user == &blocks) return RaySide::Blocks;
        return RaySide::Unsure;
    }
    // What rayCast's hit says.
    bool castSays(const glm::vec3& from, const glm::vec3& dir, float distance, BodyId through = {}) const {
        const auto hit = w.rayCast(from, dir, distance, kAllLayers, through);
        return hit && side(hit->user) == RaySide::Blocks;
    }
    std::optional<bool> blockedSays(const glm::vec3& from, const glm::vec3& dir, float distance,
                                    BodyId through = {}) const {
        return w.rayBlocked(from, dir, distance, [&](void* user) { return side(user); }, kAllLayers, through);
    }
    PhysicsWorld w;
    int clears = 0, blocks = 0, unsure = 0;
};

TEST_F(PhysicsRayBlocked, AnswersAsTheClosestHitDoesForAFanOfRays) {
    // From high up, from the slab's height and from below it, rays fanned all round and
    // down, short and long: the slab alone, the block alone, both, the ground first, nothing.
    int blocked = 0, clear = 0;
    for (const glm::vec3 from : {glm::vec3(20, 60, 20), glm::vec3(100, 28, 30), glm::vec3(180, 15, 100),
                                 glm::vec3(100, 60, 100), glm::vec3(20, 17, 100), glm::vec3(100, 18, 190)}) {
        for (int a = 0; a < 24; ++a) {
            for (int d = 0; d < 8; ++d) {
                const float h = glm::radians(15.0f * a), v = glm::radians(from.y < 20 ? 4.0f - 2.0f * d : -5.0f - 11.0f * d);
                const glm::vec3 dir(std::sin(h) * std::cos(v), std::sin(v), std::cos(h) * std::cos(v));
                for (float distance : {30.0f, 120.0f, 400.0f}) {
                    const bool expected = castSays(from, dir, distance);
                    const auto answer = blockedSays(from, dir, distance);
                    ASSERT_TRUE(answer.has_value());
                    ASSERT_EQ(*answer, expected) << "from " << from.x << "," << from.y << "," << from.z << " heading "
                                                 << 15 * a << " dive " << 5 + 11 * d << " for " << distance << " m";
                    (expected ? blocked : clear)++;
                }
            }
        }
    }
    // The fan has both answers in plenty.
    EXPECT_GT(blocked, 200);
    EXPECT_GT(clear, 200);
}

TEST_F(PhysicsRayBlocked, FollowsStaticsThatMoveComeAndGo) {
    // The fan from above the slab, asked again after each change to the level's statics.
    auto fanAgrees = [&](const char* after) {
        for (int a = 0; a < 24; ++a) {
            for (int d = 0; d < 6; ++d) {
                const float h = glm::radians(15.0f * a), v = glm::radians(-10.0f - 14.0f * d);
                const glm::vec3 dir(std::sin(h) * std::cos(v), std::sin(v), std::cos(h) * std::cos(v));
                const glm::vec3 from(100, 60, 100);
                const auto answer = blockedSays(from, dir, 300);
                ASSERT_TRUE(answer.has_value()) << after;
                ASSERT_EQ(*answer, castSays(from, dir, 300)) << after << ": heading " << 15 * a << " dive " << 10 + 14 * d;
            }
        }
    };
    fanAgrees("nothing changed");
    ColliderDesc d;
    d.shape = BoxShape{glm::vec3(3)};
    d.pose = at(190, 5, 10);
    d.user = &blocks;
    const ColliderId crate = w.createCollider(d);
    fanAgrees("a crate put away in a corner");
    w.setColliderPose(crate, at(100, 45, 100));  // under the rays' start, over the slab
    fanAgrees("the crate moved under the rays' start");
    w.setColliderEnabled(crate, false);
    fanAgrees("the crate disabled");
    w.setColliderEnabled(crate, true);
    w.setColliderShape(crate, BoxShape{glm::vec3(12, 3, 12)});
    fanAgrees("the crate enabled and widened");
    w.destroyCollider(crate);
    fanAgrees("the crate gone");
}

TEST_F(PhysicsRayBlocked, TheNearerOfTwoSidesDecides) {
    // Straight down onto the slab, with the block behind it, or into the slab's side: clear;
    // into the block's side under the slab: blocked.
    EXPECT_EQ(blockedSays(glm::vec3(100, 50, 100), glm::vec3(0, -1, 0), 100), std::optional<bool>(false));
    EXPECT_EQ(blockedSays(glm::vec3(40, 20, 100), glm::vec3(1, 0, 0), 100), std::optional<bool>(false));
    EXPECT_EQ(blockedSays(glm::vec3(40, 8, 100), glm::vec3(1, 0, 0), 100), std::optional<bool>(true));
    // Low over a bump of the ground and on into the slab's side: the bump comes first.
    const glm::vec3 low(0, 10, 100), rising(70, 9, 0);
    ASSERT_TRUE(castSays(low, rising, 100));
    EXPECT_EQ(blockedSays(low, rising, 100), std::optional<bool>(true));
    // Into the ground, on through the slab's side and up into the rock: the ground came first.
    const glm::vec3 skimming(10, 13, 90), toRock(130, 13, 60);
    ASSERT_TRUE(castSays(skimming, toRock, 200));
    EXPECT_EQ(blockedSays(skimming, toRock, 200), std::optional<bool>(true));
    // Onto the crate over the slab: blocked, though the slab lies behind it.
    EXPECT_EQ(blockedSays(glm::vec3(60, 50, 60), glm::vec3(0, -1, 0), 100), std::optional<bool>(true));
    // Nothing in reach, or a ray that can hit nothing.
    EXPECT_EQ(blockedSays(glm::vec3(100, 90, 100), glm::vec3(0, 1, 0), 100), std::optional<bool>(false));
    EXPECT_EQ(blockedSays(glm::vec3(100, 50, 100), glm::vec3(0), 100), std::optional<bool>(false));
    EXPECT_EQ(blockedSays(glm::vec3(100, 50, 100), glm::vec3(0, -1, 0), 0), std::optional<bool>(false));
}

TEST_F(PhysicsRayBlocked, LeavesBodiesAndUnsureCollidersToTheCaller) {
    const BodyId mover = test::body(w, at(100, 40, 100), true);
    ColliderDesc d;
    d.shape = BoxShape{glm::vec3(2)};
    d.body = mover;
    d.user = &clears;
    w.createCollider(d);
    const glm::vec3 from(100, 50, 100), down(0, -1, 0);
    EXPECT_FALSE(blockedSays(from, down, 100).has_value());
    // Passed through, the body is not in the way.
    EXPECT_EQ(blockedSays(from, down, 100, mover), std::optional<bool>(castSays(from, down, 100, mover)));
    // A collider the question cannot settle.
    addBox(at(20, 40, 20), glm::vec3(3), &unsure);
    EXPECT_FALSE(blockedSays(glm::vec3(20, 60, 20), down, 100).has_value());
    EXPECT_TRUE(blockedSays(glm::vec3(20, 60, 40), down, 100).has_value());
}

TEST(PhysicsHeightfield, HeightsAreWorldHeightsAndCellsSplitAsDocumented) {
    PhysicsWorld w;
    HeightfieldShape h = test::heightfield(3, 3, 2.0f, [](float, float) { return 40.0f; });
    h.heights[1 * 3 + 1] = 42.0f;  // sample (1, 1), a bump in the middle
    ColliderDesc d;
    d.shape = h;
    d.pose = at(100, 0, -50);
    w.createCollider(d);
    auto heightAt = [&](float x, float z) {
        const auto hit = w.rayCast(glm::vec3(100 + x, 200, -50 + z), glm::vec3(0, -1, 0), 400);
        return hit ? hit->point.y : -1.0f;
    };
    EXPECT_NEAR(heightAt(0.2f, 0.2f), 40.0f, 1e-3f);
    EXPECT_NEAR(heightAt(2.0f, 2.0f), 42.0f, 1e-3f);
    // Cell (0, 0) splits from (1, 0) to (0, 1): its far triangle (1,0)-(0,1)-(1,1) rises
    // to the bump; the near one stays flat.
    EXPECT_NEAR(heightAt(1.5f, 1.5f), 41.0f, 1e-3f);
    EXPECT_NEAR(heightAt(0.4f, 0.4f), 40.0f, 1e-3f);
    // Cell (1, 1) splits from (2, 1) to (1, 2): the bump lies on its near triangle.
    EXPECT_NEAR(heightAt(2.5f, 2.5f), 41.0f, 1e-3f);
    EXPECT_NEAR(heightAt(3.6f, 3.6f), 40.0f, 1e-3f);
}

// Sliding down an incline of angle t with friction mu: a = g (sin t - mu cos t).
TEST(PhysicsHeightfield, BoxSlidesDownASlopeAtTheAnalyticAcceleration) {
    const float t = glm::radians(25.0f);
    const float mu = 0.2f;
    PhysicsWorld w;
    ColliderDesc ground;
    ground.shape = test::heightfield(80, 12, 1.0f, [&](float x, float) { return 60.0f - x * std::tan(t); });
    ground.pose = at(0, 0, -6);
    ground.friction = mu;
    w.createCollider(ground);
    const glm::vec3 normal(std::sin(t), std::cos(t), 0);
    const glm::vec3 downhill(std::cos(t), -std::sin(t), 0);
    const glm::vec3 start = glm::vec3(5, 60.0f - 5 * std::tan(t), 0) + normal * 0.5f;
    BodyDesc d;
    d.pose = PhysicsPose{start, glm::angleAxis(-t, glm::vec3(0, 0, 1))};
    const BodyId b = w.createBody(d);
    ColliderDesc box;
    box.shape = BoxShape{glm::vec3(0.5f)};
    box.body = b;
    box.friction = mu;
    w.createCollider(box);

    auto speedAfter = [&](int steps) {
        for (int i = 0; i < steps; ++i) w.step(kStep);
        return glm::dot(w.velocity(b), downhill);
    };
    const float v1 = speedAfter(25);   // settled on the surface
    const float v2 = speedAfter(100);  // two seconds later
    const float expected = 9.81f * (std::sin(t) - mu * std::cos(t));
    EXPECT_NEAR((v2 - v1) / (100 * kStep), expected, 0.02f * expected);
}

struct SurfaceCase {
    const char* name;
    bool mesh;
};

class PhysicsSurface : public ::testing::TestWithParam<SurfaceCase> {
protected:
    void addGround(PhysicsWorld& w, float friction = 0.5f) {
        ColliderDesc d;
        d.friction = friction;
        if (GetParam().mesh) {
            d.shape = test::flatGrid(60, 1.0f, 0.0f);
        } else {
            d.shape = test::heightfield(61, 61, 1.0f, [](float, float) { return 0.0f; });
        }
        d.pose = at(-30, 0, -30);
        w.createCollider(d);
    }
};

TEST_P(PhysicsSurface, FastCapsuleDoesNotTunnel) {
    PhysicsWorld w;
    addGround(w);
    const BodyId b = test::body(w, at(0, 30, 0));
    test::attach(w, b, CapsuleShape{0.5f, 2.0f});
    w.setVelocity(b, glm::vec3(0, -200, 0));
    for (int i = 0; i < 50; ++i) w.step(kStep);
    EXPECT_NEAR(w.pose(b).position.y, 1.0f, 0.05f);  // standing on the surface

    // Without continuous collision the same fall goes straight through.
    PhysicsWorld bare;
    addGround(bare);
    const BodyId c = test::body(bare, at(0, 30, 0));
    test::attach(bare, c, CapsuleShape{0.5f, 2.0f});
    bare.setContinuousCollision(c, 0, 0);
    bare.setVelocity(c, glm::vec3(0, -200, 0));
    for (int i = 0; i < 50; ++i) bare.step(kStep);
    EXPECT_LT(bare.pose(c).position.y, -10.0f);
}

TEST_P(PhysicsSurface, FastGlancingCapsuleDoesNotTunnel) {
    PhysicsWorld w;
    addGround(w);
    const BodyId b = test::body(w, at(-25, 4, 0));
    test::attach(w, b, CapsuleShape{0.5f, 2.0f});
    w.setVelocity(b, glm::vec3(150, -130, 20));
    float lowest = 100.0f;
    for (int i = 0; i < 30; ++i) {
        w.step(kStep);
        lowest = std::min(lowest, w.pose(b).position.y);
    }
    EXPECT_GT(lowest, 0.0f);  // never below the surface
    EXPECT_GT(w.pose(b).position.y, 0.4f);
}

// Sliding over the shared edges of many triangles stays smooth: no vertical kicks, no
// speed lost that friction does not explain. (Without internal edge smoothing each of
// these gets kicked up by 4 to 8 m/s and loses 1 to 4 m/s.)
TEST_P(PhysicsSurface, SlidingOverEdgesIsSmooth) {
    struct Slider {
        const char* name;
        ColliderShape shape;
        float height;  // of its centre when resting
    };
    const Slider sliders[] = {{"box", BoxShape{glm::vec3(0.5f)}, 0.5f},
                              {"sphere", SphereShape{0.5f}, 0.5f},
                              {"capsule", CapsuleShape{0.4f, 1.8f}, 0.9f}};
    for (const Slider& s : sliders) {
        PhysicsWorld w;
        addGround(w, 0.0f);
        BodyDesc d;
        d.pose = at(-28, s.height, 0.3f);
        d.freezeRotation = glm::bvec3(true);
        const BodyId b = w.createBody(d);
        ColliderDesc c;
        c.shape = s.shape;
        c.body = b;
        c.friction = 0.0f;
        w.createCollider(c);
        // Across the grid lines and the cells' diagonals.
        w.setVelocity(b, glm::vec3(30, 0, 0.7f));
        float worstVertical = 0.0f;
        for (int i = 0; i < 90; ++i) {
            w.step(kStep);
            if (i > 3) worstVertical = std::max(worstVertical, std::abs(w.velocity(b).y));
        }
        EXPECT_LT(worstVertical, 0.3f) << s.name;
        EXPECT_NEAR(w.velocity(b).x, 30.0f, 0.1f) << s.name;
        EXPECT_NEAR(w.pose(b).position.y, s.height, 0.02f) << s.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PhysicsSurface,
                         ::testing::Values(SurfaceCase{"Mesh", true}, SurfaceCase{"Heightfield", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BadShapeCase {
    const char* name;
    ColliderShape shape;
    const char* message;
};

class PhysicsBadShape : public ::testing::TestWithParam<BadShapeCase> {};

TEST_P(PhysicsBadShape, IsRefusedWithAMessage) {
    PhysicsWorld w;
    LogCapture log;
    ColliderDesc d;
    d.shape = GetParam().shape;
    EXPECT_FALSE(w.createCollider(d).valid());
    EXPECT_TRUE(log.contains(LogLevel::Error, GetParam().message));
    EXPECT_EQ(w.colliderCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsBadShape,
    ::testing::Values(BadShapeCase{"FlatBox", BoxShape{glm::vec3(1, 0, 1)}, "box half extents"},
                      BadShapeCase{"NoSphere", SphereShape{0.0f}, "sphere radius"},
                      BadShapeCase{"MeshIndex", MeshShape{{glm::vec3(0)}, {0, 0, 1}}, "mesh index"},
                      BadShapeCase{"MeshPartTriangle", MeshShape{{glm::vec3(0)}, {0, 0}}, "whole number"},
                      BadShapeCase{"FieldSize", HeightfieldShape{3, 3, 1, 1, {0, 0}}, "sample count"},
                      BadShapeCase{"FieldNan", HeightfieldShape{2, 2, 1, 1, {0, 0, 0, NAN}}, "not finite"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsCollision, MeshAttachedToABodyStaysStatic) {
    PhysicsWorld w;
    LogCapture log;
    const BodyId b = test::body(w, at(0, 5, 0));
    ColliderDesc d;
    d.shape = test::flatGrid(2, 1.0f, 0.0f);
    d.body = b;
    const ColliderId mesh = w.createCollider(d);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "static"));
    EXPECT_FALSE(w.body(mesh).valid());
    const auto hit = w.rayCast(glm::vec3(0.5f, 10, 0.5f), glm::vec3(0, -1, 0), 20);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 5.0f, 1e-4f);
}

// Same inputs, same results, down to the last bit.
TEST(PhysicsCollision, RunsAreDeterministic) {
    auto run = [] {
        PhysicsWorld w;
        ColliderDesc ground;
        ground.shape = test::heightfield(33, 33, 1.0f, [](float x, float z) { return std::sin(x * 0.3f) + 0.2f * z; });
        ground.pose = at(-16, 0, -16);
        w.createCollider(ground);
        std::vector<BodyId> bodies;
        for (int i = 0; i < 8; ++i) {
            const BodyId b = test::body(w, at(-4.0f + i, 12.0f + 1.5f * i, 0.3f * i));
            test::attach(w, b, i % 2 ? ColliderShape(BoxShape{glm::vec3(0.4f)}) : ColliderShape(SphereShape{0.5f}));
            test::attach(w, b, SphereShape{0.8f}, {}, true);
            w.setAngularVelocity(b, glm::vec3(0.1f * i, 0, 0));
            bodies.push_back(b);
        }
        std::vector<float> trace;
        for (int s = 0; s < 200; ++s) {
            w.step(kStep);
            for (const TriggerEvent& e : w.takeTriggerEvents()) trace.push_back(float(e.trigger.index * 100 + e.other.index));
        }
        for (BodyId b : bodies) {
            const PhysicsPose p = w.pose(b);
            trace.insert(trace.end(), {p.position.x, p.position.y, p.position.z, p.rotation.w, p.rotation.x});
        }
        return trace;
    };
    const auto first = run();
    EXPECT_EQ(first, run());
}

// A kinematic limb hanging inside a falling hull, off its centre, as a ragdoll's limbs
// hang in the player's capsule: unless the pair is ignored it shoves the hull sideways.
// Ignored, the hull falls straight and still lands on the floor.
TEST(PhysicsBodyPairs, AnIgnoredPairNeverTouchesWhileBothStillMeetTheRest) {
    for (bool ignored : {false, true}) {
        SCOPED_TRACE(ignored);
        PhysicsWorld w;
        test::staticBox(w, at(0, -0.5f, 0), glm::vec3(10, 0.5f, 10));
        const BodyId hull = test::body(w, at(0, 3, 0));
        test::attach(w, hull, SphereShape{0.5f});
        const BodyId limb = test::body(w, at(0.3f, 3, 0), true, false);
        test::attach(w, limb, BoxShape{glm::vec3(0.2f)});
        const ColliderId sensor = test::attach(w, limb, SphereShape{0.3f}, {}, true);
        if (ignored) w.ignoreBodyCollision(hull, limb);
        EXPECT_EQ(w.bodiesCollide(hull, limb), !ignored);
        int touches = 0;
        for (int i = 0; i < 100; ++i) {
            w.step(kStep);
            for (const TriggerEvent& e : w.takeTriggerEvents()) touches += e.trigger == sensor ? 1 : 0;
        }
        if (ignored) {
            EXPECT_NEAR(w.pose(hull).position.x, 0.0f, 1e-4f);
            EXPECT_NEAR(w.pose(hull).position.y, 0.5f, 0.05f);
            EXPECT_EQ(touches, 0);
        } else {
            EXPECT_LT(w.pose(hull).position.x, -0.1f);
            EXPECT_GT(touches, 0);
        }
    }
}

TEST(PhysicsBodyPairs, TheIgnoreCanBeLiftedAndEndsWithEitherBody) {
    PhysicsWorld w;
    const BodyId a = test::body(w, at(0, 0, 0));
    const BodyId b = test::body(w, at(1, 0, 0));
    const BodyId c = test::body(w, at(2, 0, 0));
    w.ignoreBodyCollision(a, b);
    w.ignoreBodyCollision(a, c);
    w.ignoreBodyCollision(a, b, false);
    EXPECT_TRUE(w.bodiesCollide(a, b));
    EXPECT_FALSE(w.bodiesCollide(c, a));
    w.destroyBody(c);
    const BodyId d = test::body(w, at(2, 0, 0));
    EXPECT_TRUE(w.bodiesCollide(a, d));
    EXPECT_FALSE(w.bodiesCollide(a, c));  // a body that is gone touches nothing
}

}  // namespace
}  // namespace ws
