/*
 * Takes the fixture's player through launch, landing and ramp, and checks the spawner that creates
 * it. Apart from the spawner's own tests, each calls spawn, and launch where it needs flight, then
 * hands made-up contacts straight to the probes' trigger handlers or calls a flight method by
 * name; one test lets physics deliver the contact. Delayed effects are checked from both sides, by
 * running the clock to just short of the moment and then just past it.
 */
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTypes.h"
#include "game/camera/Camfollow.h"
#include "game/level/UIcontrol.h"
#include "game/player/Groundcheck.h"
#include "game/player/Instaneplayer.h"
#include "game/player/Rampcheck.h"
#include "game/player/Virtualjoystick.h"
#include "game/player/wing.h"
#include "tests/player/FlightFixture.h"

namespace ws::test {
namespace {

constexpr float kTol = 1e-3f;

class LaunchAndGround : public FlightFixture {
protected:
    // Looked up by path on each call, so the probes of a respawned player are found too. A spawned
    // player is a precondition for both lookups.
    Groundcheck& ground() const { return *find("Player/Groundprobe")->getComponent<Groundcheck>(); }
    Rampcheck& ramp() const { return *find("Player/Rampprobe")->getComponent<Rampcheck>(); }
    // A bare object without a collider is enough for the handlers: they judge it by its name, and
    // the ramp takes its height from the scale.
    Object* terrain(const std::string& name, const Vec3& scale = Vec3(1)) {
        Object* o = engine.createObject(name);
        o->transform().setLocalScale(scale);
        return o;
    }
    static TriggerContact touching(Object* o) { return TriggerContact{o, nullptr}; }
    int shownWings() const {
        int n = 0;
        // Counts all ten entries, so two named entries plus a count of 2 also shows that the other
        // eight are hidden.
        for (int i = 0; i < 10; ++i) n += wingEntry(i).activeSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(LaunchAndGround, SetUpLeavesThePlayerWaitingKinematicWithEverythingHidden) {
    spawn(Vec3(0, 100, 0), 45.0f);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_TRUE(body->interpolate());
    EXPECT_EQ(body->freezeRotation(), glm::bvec3(true));
    EXPECT_TRUE(body->useGravity());
    EXPECT_NEAR(w->Initialroty, 45.0f, kTol);
    EXPECT_EQ(w->_camobjnormalobj.get(), find("Player/Camnormal"));
    EXPECT_EQ(hud->_wingobj.get(), w);
    EXPECT_EQ(w->_UIcontrolobj.get(), hud);
    EXPECT_EQ(w->_virtualjoystick.get(), pad);
    EXPECT_EQ(w->_Ingamsoundmanger.get(), sound);
    EXPECT_FALSE(controls->activeSelf());
    EXPECT_EQ(shownWings(), 0);

    // The companion object is detached where it stood.
    Object* parent = find("Parent");
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->transform().parent(), nullptr);
    EXPECT_NEAR(parent->transform().position().y, 100.0f, kTol);

    // The limbs wait without gravity or colliders.
    auto* limb = find("Player/Model/Limb");
    EXPECT_FALSE(limb->getComponent<RigidBody>()->useGravity());
    EXPECT_FALSE(limb->getComponent<Collider>()->enabled());

    // Gravity is on, but a kinematic body does not fall, so the height holds. An unchanged val
    // shows that the dive angle does not move before launch either.
    frames(30);
    EXPECT_NEAR(player->transform().position().y, 100.0f, kTol);
    EXPECT_EQ(w->val, 15.0f);
}

TEST_F(LaunchAndGround, JumpAnimationStartsTheFlightAndTheCameraSettlesLater) {
    spawn();
    anim->setBool("Jump", true);
    runFor(0.5f);
    EXPECT_FALSE(w->Isstartnow);
    runFor(0.06f);  // the jump clip ends and calls Makeidlenow
    ASSERT_TRUE(w->Isstartnow);
    EXPECT_FALSE(w->Isground);
    EXPECT_EQ(w->Flycount, 1);
    EXPECT_FALSE(body->isKinematic());
    EXPECT_FALSE(animBool("Jump"));
    EXPECT_TRUE(wingEntry(6).activeSelf());
    EXPECT_TRUE(wingEntry(7).activeSelf());
    EXPECT_EQ(shownWings(), 2);
    EXPECT_TRUE(camera->Isintro);
    EXPECT_FALSE(controls->activeSelf());

    // Counted from the Jump flag, this is 0.5 + 0.06 + 1.44 = 2.0 s with the intro still running;
    // by 2.06 s it is over, and interpolation and the controls have switched with it.
    runFor(1.44f);
    EXPECT_TRUE(camera->Isintro);
    runFor(0.06f);
    EXPECT_FALSE(camera->Isintro);
    EXPECT_FALSE(body->interpolate());
    EXPECT_TRUE(controls->activeSelf());
}

TEST_F(LaunchAndGround, OnlyGroundAndRampAreTerrain) {
    spawn();
    launch();
    struct Case {
        const char* name;
        bool terrain;
    } cases[] = {{"Ground", true}, {"Ramp", true}, {"ground", false}, {"GROUND", false},
                 {"Ground1", false}, {"ground1", false}, {"Rock", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so a true value has to come from this contact. The name must
        // match exactly: other capitals or a trailing 1 are logged but are not terrain.
        w->Isground = false;
        LogCapture log;
        ground().onTriggerEnter(touching(terrain(c.name)));
        EXPECT_EQ(log.count(std::string("Col ") + c.name), 1);
        EXPECT_EQ(w->Isground, c.terrain);
    }
}

TEST_F(LaunchAndGround, GroundContactSwitchesToWingsuitAndLowersTheModel) {
    spawn();
    launch();
    // Opening the canopy sets Flycount to 0, so the 1 below can only come from the landing. The
    // tilt gives the model something to return from.
    w->Enableparachutenow();
    find("Player/Model")->transform().setLocalEulerAngles(Vec3(20, 0, 10));
    ground().onTriggerEnter(touching(terrain("Ground")));
    EXPECT_TRUE(w->Isground);
    EXPECT_EQ(w->Flycount, 1);
    EXPECT_EQ(body->freezeRotation(), glm::bvec3(true));
    // The canopy stays open.
    runFor(1.02f);
    EXPECT_NEAR(glm::length(find("Player/Chute")->transform().localScale() - Vec3(1)), 0.0f, kTol);
    const Transform& model = find("Player/Model")->transform();
    EXPECT_NEAR(glm::length(model.localPosition() - Vec3(0, -1, 0)), 0.0f, kTol);
    EXPECT_NEAR(glm::length(model.localEulerAngles() - Vec3(0)), 0.0f, 0.01f);
}

TEST_F(LaunchAndGround, LeavingReleasesTheGroundOneSecondLaterUnlessTouchedAgain) {
    spawn();
    launch();
    Object* g = terrain("Ground");
    ground().onTriggerEnter(touching(g));
    ASSERT_TRUE(w->Isground);

    LogCapture log;
    ground().onTriggerExit(touching(g));
    EXPECT_EQ(log.count("Col1 Ground"), 1);
    runFor(0.5f);
    EXPECT_TRUE(w->Isground);
    // Touching again cancels the release and does not land again.
    w->Flycount = 0;
    // Flycount is used as a marker here: a second landing would set it back to 1.
    ground().onTriggerEnter(touching(g));
    EXPECT_EQ(w->Flycount, 0);
    // 0.5 + 1.5 = 2 s after the first exit is well past its one-second delay, so the release was
    // dropped.
    runFor(1.5f);
    EXPECT_TRUE(w->Isground);

    ground().onTriggerExit(touching(g));
    runFor(0.98f);
    EXPECT_TRUE(w->Isground);
    runFor(0.04f);
    EXPECT_FALSE(w->Isground);

    // Leaving while not in ground contact schedules nothing.
    ground().onTriggerExit(touching(g));
    EXPECT_FALSE(ground().isInvoking("Checkflyposition"));
    // Nor does leaving something that is not terrain.
    w->Isground = true;
    ground().onTriggerExit(touching(terrain("ground1")));
    EXPECT_FALSE(ground().isInvoking("Checkflyposition"));
}

TEST_F(LaunchAndGround, TriggerVolumeTouchingGroundThroughPhysics) {
    spawn(Vec3(0, 1, 0));
    Object* g = terrain("Ground");
    // The box reaches from -0.5 to 0.5 in y, right below the player spawned at height 1. No
    // handler is called here; the contact has to come from the physics step.
    g->addComponent<BoxCollider>()->setSize(Vec3(20, 1, 20));
    LogCapture log;
    launch();
    frames(2);
    EXPECT_TRUE(log.contains("Col Ground"));
    EXPECT_TRUE(w->Isground);
}

TEST_F(LaunchAndGround, RampThrowsUpThenForwardThenReleases) {
    struct Case {
        // forwardZ is 2 times the cosine of the heading: 2 at 0, 0 at 90 and -2 at 180. Only z is
        // thrown, so at 90 the player goes straight up and x stays.
        float heading, height, forwardZ;
    } cases[] = {{0, 3, 2}, {90, 3, 0}, {180, 2, -2}, {0, 0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "heading " << c.heading << " height " << c.height);
        spawn(Vec3(5, 50, 10), c.heading);
        launch();
        const Vec3 p = player->transform().position();
        ramp().onTriggerEnter(touching(terrain("Ramp", Vec3(4, c.height, 4))));
        EXPECT_TRUE(body->isKinematic());
        EXPECT_FALSE(w->Isjoystickcontrol);

        runFor(1.0f);
        Vec3 q = player->transform().position();
        EXPECT_NEAR(q.y, p.y + c.height, kTol);
        EXPECT_NEAR(q.z, p.z, kTol);
        EXPECT_NEAR(q.x, p.x, kTol);
        EXPECT_TRUE(body->isKinematic());

        // 1.0 + 0.74 = 1.74 s is still held and 1.76 s is free, so the release falls in between,
        // after the forward move is done.
        runFor(0.74f);
        EXPECT_TRUE(body->isKinematic());
        runFor(0.02f);
        q = player->transform().position();
        EXPECT_NEAR(q.z, p.z + c.forwardZ, kTol);
        EXPECT_NEAR(q.x, p.x, kTol);
        EXPECT_FALSE(body->isKinematic());
        EXPECT_TRUE(w->Isjoystickcontrol);
        // The frame carries out the destruction, so that the next case's lookups by name find the
        // new player.
        engine.destroy(player);
        frames(1);
    }
}

TEST_F(LaunchAndGround, RampProbeIgnoresEverythingButRamps) {
    spawn();
    launch();
    ramp().onTriggerEnter(touching(terrain("Ground")));
    ramp().onTriggerEnter(touching(terrain("ramp")));
    EXPECT_FALSE(body->isKinematic());
    EXPECT_TRUE(w->Isjoystickcontrol);
    EXPECT_FALSE(w->isInvoking("Enablerigidbody"));
}

TEST_F(LaunchAndGround, GroundProbeRayCountsThreeMissesBeforeLeavingTheGround) {
    spawn(Vec3(0, 3, 0));
    launch();
    Object* g = terrain("Ground");
    g->transform().setPosition(Vec3(0, 0, 0));
    auto* box = g->addComponent<BoxCollider>();
    box->setSize(Vec3(20, 1, 20));
    frames(1);  // the collider joins the world

    LogCapture log;
    // Starts one miss short of the limit, so the 0 below shows that a hit clears the count.
    w->Flyraycount = 2;
    w->call("Checkgroundhit");
    EXPECT_TRUE(log.contains("Hit Ground"));
    EXPECT_TRUE(w->Isground);
    EXPECT_EQ(w->Flyraycount, 0);
    EXPECT_EQ(w->hit.object, g);

    // A disabled collider makes the ray miss while the object itself stays. Misses 1 and 2 keep
    // Isground true, and the third clears it.
    box->setEnabled(false);
    for (int miss = 1; miss <= 3; ++miss) {
        w->call("Checkgroundhit");
        EXPECT_EQ(w->Flyraycount, miss);
        EXPECT_EQ(w->Isground, miss < 3) << miss;
    }
}

TEST_F(LaunchAndGround, KeptGroundHitReadsAsAbsentOnceTheGroundIsDestroyed) {
    spawn(Vec3(0, 3, 0));
    launch();
    Object* g = terrain("Ground");
    g->transform().setPosition(Vec3(0, 0, 0));
    auto* box = g->addComponent<BoxCollider>();
    box->setSize(Vec3(20, 1, 20));
    frames(1);
    w->call("Checkgroundhit");
    ASSERT_EQ(w->hit.object, g);
    ASSERT_EQ(w->hit.collider, box);

    engine.destroy(g);
    frames(1);  // destroys are carried out at the end of a frame
    EXPECT_FALSE(w->hit.object);
    EXPECT_FALSE(w->hit.collider);
    EXPECT_FALSE(w->hit.body);
}

TEST_F(LaunchAndGround, ContinueFlagIsRaisedOnceUntilTheNextReset) {
    spawn();
    w->call("Makecontinuenow");
    EXPECT_TRUE(animBool("Continue"));
    // Lowered by hand, so that a second call raising it again would show. Iscontinuenow holds it
    // back until Resetall clears it.
    anim->setBool("Continue", false);
    w->call("Makecontinuenow");
    EXPECT_FALSE(animBool("Continue"));
    w->Resetall();
    EXPECT_FALSE(w->Iscontinuenow);
    w->call("Makecontinuenow");
    EXPECT_TRUE(animBool("Continue"));
}

TEST_F(LaunchAndGround, SpawnerCreatesThePlayerAtOnceAndHidesItsMarker) {
    registerRenderTypes(TypeRegistry::instance());
    Prefab spawner("Spawner", "spawner.json", nlohmann::json::parse(R"({
        "name": "Spawner", "position": [1, 2, 3], "euler": [0, 90, 0],
        "components": [{"type": "MeshRenderer"}, {"type": "Instaneplayer", "Playerprefab": "Player"}]})"));
    Object* marker = engine.instantiate(spawner);
    ASSERT_NE(marker, nullptr);
    // Instantiating alone has done all this: the position is published in a static, the marker's
    // renderer is off and the player stands there.
    EXPECT_EQ(Instaneplayer::_Playerpos, Vec3(1, 2, 3));
    EXPECT_FALSE(marker->getComponent<MeshRenderer>()->enabled());
    // The player and its shared instance exist before any frame.
    ASSERT_TRUE(wing::obj);
    Object& created = wing::obj->object();
    EXPECT_EQ(created.name(), "Player");
    EXPECT_NEAR(glm::length(created.transform().position() - Vec3(1, 2, 3)), 0.0f, kTol);
    EXPECT_NEAR(created.transform().eulerAngles().y, 90.0f, kTol);
    EXPECT_EQ(created.transform().parent(), nullptr);
}

TEST_F(LaunchAndGround, SpawnerWithoutATemplateReportsIt) {
    LogCapture log;
    Object* o = engine.createObject("Spawner");
    // The check runs as the component is added, without a frame: Playerprefab is unset here, so
    // the error is logged at once.
    o->addComponent<Instaneplayer>();
    EXPECT_TRUE(log.contains(LogLevel::Error, "missing reference"));
}

}  // namespace
}  // namespace ws::test
