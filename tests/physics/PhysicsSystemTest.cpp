/*
 * Runs a whole Engine with the physics system installed and checks what game components see of it:
 * trigger hooks, transforms written back, layers, ray casts, terrain, interpolation and fields
 * loaded from a scene. Most tests share one fixture, which builds objects from components,
 * advances the engine by whole fixed steps and then compares the text each TriggerLog gathered.
 * Control goes from Engine::frame into the physics step, where Flyer sets a velocity, and comes
 * back through the trigger hooks. The last test stands apart: it writes a small content folder and
 * loads it with an engine of its own.
 */
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"

namespace ws {
namespace {

// The expected numbers below rest on a step of 0.02 s: at 10 m/s, two steps make 0.4 m.
constexpr float kStep = Time::kFixedStep;

// Notes every trigger hook its object receives: "enter:<other name>:<other tag>".
class TriggerLog : public Component {
public:
    std::vector<std::string> seen;
    // `seen` goes with the component, so a test that destroys the object reads its events from
    // here.
    std::vector<std::string>* sink = nullptr;  // outlives the component
    void onTriggerEnter(const TriggerContact& c) override { note("enter", c); }
    void onTriggerExit(const TriggerContact& c) override { note("exit", c); }

private:
    // ASSERT_NE needs a void function and returns only from this one, so a null contact fails the
    // test without being dereferenced below.
    void note(const char* what, const TriggerContact& c) {
        ASSERT_NE(c.other, nullptr);
        ASSERT_NE(c.otherCollider, nullptr);
        EXPECT_EQ(&c.otherCollider->object(), c.other);
        seen.push_back(std::string(what) + ":" + c.other->name() + ":" + c.other->tag());
        if (sink != nullptr) sink->push_back(seen.back());
    }
};

// Flies its body along +x by setting the velocity every physics step.
class Flyer : public Component {
public:
    // Tests may overwrite it before the first frame; zero holds the body in place, as it has no
    // gravity.
    Vec3 velocity{20, 0, 0};
    void onPhysicsStep() override { object().getComponent<RigidBody>()->setVelocity(velocity); }
};

class PhysicsScene : public ::testing::Test {
protected:
    // install puts the system into the engine and the fixture keeps a reference, so `physics` is
    // valid as long as `engine` is.
    PhysicsScene() : physics(PhysicsSystem::install(engine)) {}

    Object* ring(const std::string& name, const Vec3& at, const std::string& tag = "Checkpoint") {
        Object* o = engine.createObject(name);
        o->setTag(tag);
        o->transform().setPosition(at);
        auto* box = o->addComponent<BoxCollider>();
        // One metre thick along x, the direction of flight. At 20 m/s a body moves 0.4 m a step,
        // so it cannot jump over the ring between two steps.
        box->setSize(Vec3(1, 6, 6));
        box->setTrigger(true);
        return o;
    }

    // The player: a dynamic capsule without gravity and three trigger detectors as children.
    Object* player(const Vec3& at) {
        Object* p = engine.createObject("Player");
        p->setTag("Player");
        p->transform().setPosition(at);
        auto* rb = p->addComponent<RigidBody>();
        rb->setUseGravity(false);
        // Without this a contact could turn the body and swing the detectors away from their
        // offsets.
        rb->setFreezeRotation(true, true, true);
        p->addComponent<CapsuleCollider>()->setRadius(0.4f);
        for (int i = 0; i < 3; ++i) {
            Object* d = engine.createObject("Detector" + std::to_string(i), p);
            // Gives heights of -0.6, 0 and 0.6. With a radius of 0.5 neighbouring spheres overlap
            // each other, yet the exact logs expected below hold no events between detectors of
            // the same body.
            d->transform().setLocalPosition(Vec3(0, 0.6f * (i - 1), 0.3f));
            auto* s = d->addComponent<SphereCollider>();
            s->setRadius(0.5f);
            s->setTrigger(true);
            d->addComponent<TriggerLog>();
        }
        // Sits on the body's object, so it hears the capsule's touches and those of the three
        // child detectors as well.
        p->addComponent<TriggerLog>();
        p->addComponent<Flyer>();
        return p;
    }

    void frames(int n) {
        // A frame of exactly one fixed step runs one physics step, so n frames can be read as n
        // steps.
        for (int i = 0; i < n; ++i) engine.frame(kStep);
    }

    // Returns the live list, not a copy: a reference kept by a test shows later events, and two
    // calls give begin and end of the same vector.
    static std::vector<std::string>& log(Object* o) { return o->getComponent<TriggerLog>()->seen; }

    // Must stay declared before `physics`: members are built in declaration order, and the
    // constructor passes this engine to install.
    Engine engine{EngineConfig{}};
    PhysicsSystem& physics;
};

// A tween moves the transform of a kinematic body every frame.
TEST_F(PhysicsScene, TweenDrivenKinematicBodyEntersAndExitsOnce) {
    Object* gate = ring("Gate", Vec3(0, 0, 0));
    gate->addComponent<TriggerLog>();
    Object* mover = engine.createObject("Mover");
    mover->setTag("Platform");
    mover->transform().setPosition(Vec3(-5, 0, 0));
    mover->addComponent<RigidBody>()->setKinematic(true);
    mover->addComponent<BoxCollider>();
    mover->addComponent<TriggerLog>();
    for (int i = 0; i < 100; ++i) {
        // Travels from -4.9 to 5. Both boxes reach 0.5 from their centres along x, so they overlap
        // only between about -1 and 1, which gives one enter and one exit.
        mover->transform().setPosition(Vec3(-5.0f + 0.1f * (i + 1), 0, 0));
        engine.frame(kStep);
    }
    EXPECT_EQ(log(gate), (std::vector<std::string>{"enter:Mover:Platform", "exit:Mover:Platform"}));
    EXPECT_EQ(log(mover), (std::vector<std::string>{"enter:Gate:Checkpoint", "exit:Gate:Checkpoint"}));
    // Nobody set a velocity: it follows from the transform's movement, 0.1 m in 0.02 s, or 5 m/s.
    EXPECT_NEAR(mover->getComponent<RigidBody>()->velocity().x, 0.1f / kStep, 0.01f);
}

// The player's detectors (triggers on its body) meet static ring triggers: each
// detector, and the body's object, hear of each ring once on entering and once on leaving.
TEST_F(PhysicsScene, PlayerDetectorsMeetRingTriggersExactlyOnce) {
    Object* a = ring("RingA", Vec3(10, 0, 0));
    Object* b = ring("RingB", Vec3(20, 0, 0), "Savepoint");
    a->addComponent<TriggerLog>();
    Object* p = player(Vec3(0, 0, 0));
    // 100 steps of 0.4 m carry the player about 40 m, well past both rings at 10 and 20.
    frames(100);
    EXPECT_GT(p->transform().position().x, 30.0f);  // written back from the simulation
    const std::vector<std::string> twice{"enter:RingA:Checkpoint", "exit:RingA:Checkpoint",
                                         "enter:RingB:Savepoint", "exit:RingB:Savepoint"};
    // Comparing the whole list checks order and also rules out repeated events while a detector is
    // still inside a ring.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(log(&p->transform().child(i)->object()), twice) << "detector " << i;
    // The root hears its capsule's touches and each detector's: four enters per ring.
    const auto& root = log(p);
    EXPECT_EQ(std::count(root.begin(), root.end(), "enter:RingA:Checkpoint"), 4);
    EXPECT_EQ(std::count(root.begin(), root.end(), "exit:RingB:Savepoint"), 4);
    // The ring hears the capsule and each detector.
    const auto& ringA = log(a);
    EXPECT_EQ(std::count(ringA.begin(), ringA.end(), "enter:Player:Player"), 1);
    EXPECT_EQ(std::count(ringA.begin(), ringA.end(), "enter:Detector1:Untagged"), 1);
    // Four enters and four exits, one pair for the capsule and one for each of the three
    // detectors.
    EXPECT_EQ(ringA.size(), 8u);
    // RingB has no TriggerLog; the player's side heard it all the same.
    EXPECT_TRUE(b->getComponent<BoxCollider>()->isTrigger());
}

// Two ways to switch a collider off, by its component and by its object. The player flies through
// both places, so an empty log is not due to a missed ring.
TEST_F(PhysicsScene, DisabledColliderAndInactiveObjectGetNoEvents) {
    Object* off = ring("Off", Vec3(10, 0, 0));
    off->addComponent<TriggerLog>();
    off->getComponent<BoxCollider>()->setEnabled(false);
    Object* hidden = ring("Hidden", Vec3(20, 0, 0));
    hidden->addComponent<TriggerLog>();
    hidden->setActive(false);
    Object* p = player(Vec3(0, 0, 0));
    frames(100);
    EXPECT_TRUE(log(off).empty());
    EXPECT_TRUE(log(hidden).empty());
    EXPECT_TRUE(log(p).empty());
}

TEST_F(PhysicsScene, DisablingATouchingColliderEndsTheTouchAtOnce) {
    Object* zone = ring("Zone", Vec3(0, 0, 0), "Stunts");
    zone->addComponent<TriggerLog>();
    Object* p = player(Vec3(0, 0, 0));
    // Keeps the player inside the zone, so every exit below comes from switching something off and
    // not from movement.
    p->getComponent<Flyer>()->velocity = Vec3(0);
    frames(2);
    Object* detector = &p->transform().child(0)->object();
    ASSERT_EQ(log(detector), std::vector<std::string>{"enter:Zone:Stunts"});
    // Called between frames, so the exits checked next must have been delivered from inside this
    // call.
    detector->getComponent<SphereCollider>()->setEnabled(false);
    // Delivered at once to both sides, without waiting for a step.
    EXPECT_EQ(log(detector).back(), "exit:Zone:Stunts");
    EXPECT_EQ(log(zone).back(), "exit:Detector0:Untagged");
    // Deactivating the zone ends the rest; its own components are inactive and hear nothing.
    const std::size_t zoneSeen = log(zone).size();
    zone->setActive(false);
    EXPECT_EQ(log(zone).size(), zoneSeen);
    // One exit came from Detector0 above, the other three from the capsule and the two detectors
    // still touching.
    EXPECT_EQ(std::count(log(p).begin(), log(p).end(), "exit:Zone:Stunts"), 4);
    frames(5);
    // Still the four enters from the start: neither the disabled detector nor the inactive zone is
    // picked up again by later steps.
    EXPECT_EQ(std::count(log(p).begin(), log(p).end(), "enter:Zone:Stunts"), 4);
}

TEST_F(PhysicsScene, DestroyedObjectEndsItsTouchesBeforeItGoes) {
    Object* zone = ring("Zone", Vec3(0, 0, 0));
    zone->addComponent<TriggerLog>();
    Object* crate = engine.createObject("Crate");
    crate->addComponent<RigidBody>()->setKinematic(true);
    crate->addComponent<BoxCollider>();
    // The crate's log component is gone by the time of the check, so its events are copied here.
    std::vector<std::string> crateSeen;
    crate->addComponent<TriggerLog>()->sink = &crateSeen;
    frames(2);
    ASSERT_EQ(log(zone), std::vector<std::string>{"enter:Crate:Untagged"});
    engine.destroy(crate);
    engine.frame(kStep);
    // note() reads the other object's name and tag, so the crate must still exist while the zone
    // hears of the exit.
    EXPECT_EQ(log(zone), (std::vector<std::string>{"enter:Crate:Untagged", "exit:Crate:Untagged"}));
    EXPECT_EQ(crateSeen, std::vector<std::string>{"enter:Zone:Checkpoint"});  // on its way out
}

TEST_F(PhysicsScene, RigidBodyAddedAtRunTimeTakesTheCollidersBelowIt) {
    Object* floor = engine.createObject("Floor");
    floor->transform().setPosition(Vec3(0, -0.5f, 0));
    floor->addComponent<BoxCollider>()->setSize(Vec3(20, 1, 20));
    Object* crate = engine.createObject("Crate");
    crate->transform().setPosition(Vec3(0, 5, 0));
    Object* foot = engine.createObject("Foot", crate);
    foot->transform().setLocalPosition(Vec3(0, -1, 0));
    foot->addComponent<BoxCollider>();
    frames(10);
    // Exact equality: without a RigidBody no step may write to this transform at all.
    EXPECT_EQ(crate->transform().position().y, 5.0f);  // static so far

    auto* rb = crate->addComponent<RigidBody>();
    // Checked with no frame in between: adding the body attaches the child's collider at once.
    EXPECT_EQ(foot->getComponent<BoxCollider>()->attachedRigidBody(), rb);
    frames(150);
    // Rests on its child's box: foot centre at 0.5, crate one metre above.
    EXPECT_NEAR(crate->transform().position().y, 1.5f, 0.05f);
    EXPECT_NEAR(foot->transform().position().y, 0.5f, 0.05f);

    // Set up from code after adding: kinematic now, so moving the transform moves it.
    rb->setKinematic(true);
    crate->transform().setPosition(Vec3(3, 4, 0));
    // Gives the simulation time to take over the new transform; a body still dynamic would have
    // fallen from y = 4.
    frames(2);
    EXPECT_EQ(crate->transform().position(), Vec3(3, 4, 0));
    // The foot is now centred at y = 3, so its top is at 3.5. The hit names the object holding the
    // collider, while the body belongs to its parent.
    const auto hit = physics.rayCast(Vec3(3, 10, 0), Vec3(0, -1, 0), 20);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, foot);
    EXPECT_EQ(hit->body, rb);
    EXPECT_NEAR(hit->point.y, 3.5f, 1e-3f);

    // Removing the body leaves its collider static where it is.
    engine.destroy(rb);
    // Were the body still simulated as dynamic, these steps would move the crate and break the
    // exact comparison.
    frames(5);
    EXPECT_EQ(foot->getComponent<BoxCollider>()->attachedRigidBody(), nullptr);
    EXPECT_EQ(crate->transform().position(), Vec3(3, 4, 0));
}

TEST_F(PhysicsScene, MovingADynamicBodyFromCodeTeleportsIt) {
    Object* ball = engine.createObject("Ball");
    ball->addComponent<RigidBody>();
    ball->addComponent<SphereCollider>();
    // Lets the ball gather speed first, so that the simulation has a position of its own to write
    // back over the one set below.
    frames(10);
    ASSERT_LT(ball->getComponent<RigidBody>()->velocity().y, -1.0f);
    ball->transform().setPosition(Vec3(100, 50, 0));
    // One step only: the ball keeps falling from its new place, hence the wider tolerance on y
    // than on x.
    engine.frame(kStep);
    EXPECT_NEAR(ball->transform().position().x, 100.0f, 1e-4f);
    EXPECT_NEAR(ball->transform().position().y, 50.0f, 0.1f);
}

struct LayerCase {
    const char* name;
    int floorLayer;
    bool lands;
};

// PhysicsScene is already a ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class PhysicsSceneLayers : public PhysicsScene, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(PhysicsSceneLayers, ObjectLayersFollowTheMatrix) {
    // Only the pair 8 and 8 is ignored. The crate is on 8, so it falls through a floor on 8 and
    // lands on one on 9.
    physics.ignoreLayerCollision(8, 8);
    Object* floor = engine.createObject("Floor");
    floor->setLayer(GetParam().floorLayer);
    floor->transform().setPosition(Vec3(0, -0.5f, 0));
    floor->addComponent<BoxCollider>()->setSize(Vec3(20, 1, 20));
    Object* crate = engine.createObject("Crate");
    crate->setLayer(8);
    crate->transform().setPosition(Vec3(0, 2, 0));
    crate->addComponent<RigidBody>();
    crate->addComponent<BoxCollider>();
    frames(100);
    if (GetParam().lands) {
        EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
    } else {
        // The floor is one metre thick, so a crate this far down has passed right through it.
        EXPECT_LT(crate->transform().position().y, -5.0f);
    }
    // Rays see the floor only through a mask with its layer.
    EXPECT_FALSE(physics.rayCast(Vec3(5, 5, 5), Vec3(0, -1, 0), 10, ~(1u << GetParam().floorLayer)));
    // At x = z = 5 the ray is over the floor, which reaches 10 each way, but misses the crate at
    // the origin. That matters when both share layer 8 and the mask would admit either.
    EXPECT_TRUE(physics.rayCast(Vec3(5, 5, 5), Vec3(0, -1, 0), 10, 1u << GetParam().floorLayer));
}

// The last argument names each case after its `name` field, which therefore may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, PhysicsSceneLayers,
                         ::testing::Values(LayerCase{"Ignored8_8", 8, false}, LayerCase{"Colliding8_9", 9, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsScene, ChangingAnObjectsLayerTakesEffect) {
    physics.ignoreLayerCollision(8, 9);
    Object* zone = ring("Zone", Vec3(0, 0, 0));
    zone->setLayer(9);
    zone->addComponent<TriggerLog>();
    Object* crate = engine.createObject("Crate");
    crate->setLayer(8);
    crate->addComponent<RigidBody>()->setKinematic(true);
    crate->addComponent<BoxCollider>();
    // The boxes overlap from the start, so only the ignored pair 8 and 9 keeps the log empty.
    frames(3);
    EXPECT_TRUE(log(zone).empty());
    // Layers 0 and 9 are not ignored. Nothing moves, so the enter has to come from the layer
    // change alone.
    crate->setLayer(0);
    frames(1);
    EXPECT_EQ(log(zone), std::vector<std::string>{"enter:Crate:Untagged"});
}

TEST_F(PhysicsScene, TerrainHeightsAreWorldHeights) {
    Object* land = engine.createObject("Terrain");
    land->transform().setPosition(Vec3(-50, 10, -50));
    HeightfieldShape h;
    // Eleven samples make ten cells of 10 m, so the field covers 100 m, from -50 to 50 in world
    // space.
    h.columns = h.rows = 11;
    h.spacingX = h.spacingZ = 10.0f;
    for (int z = 0; z < h.rows; ++z) {
        // Samples are stored row by row with x running fastest. The slope is an even plane, so the
        // height at a point does not depend on how cells are split into triangles.
        for (int x = 0; x < h.columns; ++x) h.heights.push_back(0.5f * x);
    }
    auto* terrain = land->addComponent<TerrainCollider>();
    EXPECT_FALSE(terrain->colliderId().valid());  // nothing to collide with yet
    terrain->setHeights(h);
    ASSERT_TRUE(terrain->colliderId().valid());
    // World x = 5 is 55 m from the terrain's corner, or 5.5 columns, giving a height of 2.75 above
    // the object's y of 10: 12.75.
    const auto hit = physics.rayCast(Vec3(5, 100, 5), Vec3(0, -1, 0), 200);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, land);
    EXPECT_NEAR(hit->point.y, 10.0f + 0.5f * 5.5f, 1e-3f);
}

TEST_F(PhysicsScene, InterpolatedBodiesRenderBetweenSteps) {
    Object* ball = engine.createObject("Ball");
    auto* rb = ball->addComponent<RigidBody>();
    rb->setUseGravity(false);
    rb->setInterpolate(true);
    ball->addComponent<SphereCollider>();
    ball->addComponent<Flyer>()->velocity = Vec3(10, 0, 0);
    engine.frame(kStep);
    engine.frame(kStep);
    // Too short to run another step, so the transform stays at 0.4 while the drawn position lies
    // halfway between the last two steps: 0.2 and 0.4 give 0.3.
    engine.frame(kStep * 0.5f);  // half a step past the last one
    EXPECT_NEAR(ball->transform().position().x, 0.4f, 1e-4f);
    EXPECT_NEAR(rb->renderPosition().x, 0.3f, 1e-4f);
    // Without interpolation the drawn position is simply that of the latest step.
    rb->setInterpolate(false);
    EXPECT_NEAR(rb->renderPosition().x, 0.4f, 1e-4f);
}

// Fields come from content through the registered names.
TEST(PhysicsContent, SceneFieldsLoadThroughTheRegistry) {
    // Has to come before the scene is loaded, as the type names in the JSON are looked up in this
    // registry.
    registerPhysicsTypes(TypeRegistry::instance());
    std::random_device rd;
    // The random suffix keeps test runs going on at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("ws-physics-" + std::to_string(rd()));
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "build.json") << R"({"scenes": ["Course"]})";
    std::ofstream(dir / "scenes/Course.json") << R"({"objects": [
        {"name": "Lift", "position": [0, 5, 0], "components": [
            {"type": "RigidBody", "isKinematic": true, "useGravity": false, "mass": 80, "drag": 0.25,
             "interpolate": true, "freezeRotationX": true, "freezeRotationY": true, "freezeRotationZ": false},
            {"type": "BoxCollider", "size": [2, 1, 4], "center": [0, 0.5, 0]},
            {"type": "CapsuleCollider", "radius": 0.3, "height": 1.5, "isTrigger": true}]},
        {"name": "Ball", "components": [{"type": "SphereCollider", "radius": 2, "isTrigger": true}]}
    ]})";
    {
        // Lives in its own block, so the engine is gone before its content folder is deleted.
        Engine engine(EngineConfig{dir, 1});
        ASSERT_TRUE(engine.loadSceneNow("Course"));
        Object* lift = engine.findObject("Lift");
        auto* rb = lift->getComponent<RigidBody>();
        ASSERT_NE(rb, nullptr);
        EXPECT_TRUE(rb->isKinematic());
        EXPECT_FALSE(rb->useGravity());
        EXPECT_EQ(rb->mass(), 80.0f);
        EXPECT_EQ(rb->drag(), 0.25f);
        EXPECT_TRUE(rb->interpolate());
        EXPECT_EQ(rb->freezeRotation(), glm::bvec3(true, true, false));
        PhysicsWorld& world = PhysicsSystem::of(engine).world();
        // The checks above read the component; these two ask the world, to show that the loaded
        // values reached the simulation.
        EXPECT_TRUE(world.isKinematic(rb->bodyId()));
        EXPECT_EQ(world.mass(rb->bodyId()), 80.0f);
        auto* box = lift->getComponent<BoxCollider>();
        EXPECT_EQ(box->size(), Vec3(2, 1, 4));
        EXPECT_EQ(box->attachedRigidBody(), rb);
        EXPECT_TRUE(lift->getComponent<CapsuleCollider>()->isTrigger());
        EXPECT_EQ(engine.findObject("Ball")->getComponent<SphereCollider>()->radius(), 2.0f);
        // The box's top: 5 + 0.5 (centre) + 0.5 (half its height).
        const auto hit = PhysicsSystem::of(engine).rayCast(Vec3(0, 20, 0), Vec3(0, -1, 0), 30);
        ASSERT_TRUE(hit);
        // The box is the highest thing under the ray: the capsule, 1.5 high round y = 5, ends
        // below 6, and the ball's sphere reaches only 2.
        EXPECT_NEAR(hit->point.y, 6.0f, 1e-3f);
        // The lift's box and capsule and the ball's sphere: triggers count as colliders too.
        EXPECT_EQ(world.colliderCount(), 3u);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ws
