/*
 * Runs the Animator component inside a real engine, with scenes loaded from the test content, and
 * checks that its controller moves with the frames and that clip events reach methods on the same
 * object's components. Listeners note each call in one shared list as "label:method", so a test
 * can tell which component was called. Problems with events or controllers are expected in the log
 * when a controller is set or loaded, not while it plays.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include "engine/anim/AnimTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace ws {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Records the animation events it receives.
class AnimListener : public Component {
public:
    std::string label;
    // Shared by all listeners, because the scene loader creates most of them out of the test's
    // reach; the fixture empties it for each test.
    static std::vector<std::string>& calls() {
        static std::vector<std::string> c;
        return c;
    }
    void Makeidlenow() { note("Makeidlenow"); }
    void Finishedstunt() { note("Finishedstunt"); }
    void Breathe() { note("Breathe"); }
    void Pushoff() { note("Pushoff"); }
    // Registered like the others, but it needs an argument, so it serves as the method that an
    // event must not call.
    void Takesint(int) { note("Takesint"); }
    void note(const std::string& what) { calls().push_back(label + ":" + what); }
};

int count(const std::string& call) {
    const auto& c = AnimListener::calls();
    return static_cast<int>(std::count(c.begin(), c.end(), call));
}

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        // The scenes name these types, fields and methods by string, so they are registered before
        // a test loads one.
        registerAnimTypes(TypeRegistry::instance());
        TypeRegistry::instance()
            .add<AnimListener>("AnimListener")
            .field("label", &AnimListener::label)
            .method("Makeidlenow", &AnimListener::Makeidlenow)
            .method("Finishedstunt", &AnimListener::Finishedstunt)
            .method("Breathe", &AnimListener::Breathe)
            .method("Pushoff", &AnimListener::Pushoff)
            .method("Takesint", &AnimListener::Takesint);
        AnimListener::calls().clear();
    }

    Animator& load(const std::string& scene, const std::string& path) {
        EXPECT_TRUE(engine.loadSceneNow(scene));
        Object* o = engine.findObject(path);
        EXPECT_NE(o, nullptr) << path;
        Animator* a = o ? o->getComponent<Animator>() : nullptr;
        EXPECT_NE(a, nullptr);
        return *a;
    }
    void run(float seconds) {
        // Runs whole frames only. Rounding to the nearest count keeps a float error from dropping
        // one: 1.9 s gives 114 frames.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i) engine.frame(kFrame);
    }

    Engine engine{EngineConfig{ANIM_TEST_CONTENT, 1}};
};

TEST_F(AnimatorTest, FollowsABoolTransition) {
    Animator& anim = load("Animated", "Player/Character");
    engine.frame(kFrame);
    EXPECT_EQ(anim.stateName(), "Idle");
    EXPECT_EQ(anim.pose().weight("stand"), 1.0f);
    anim.setBool("Jump", true);
    EXPECT_TRUE(anim.getBool("Jump"));
    engine.frame(kFrame);
    EXPECT_EQ(anim.stateName(), "Jump");
}

TEST_F(AnimatorTest, TriggerIsConsumedByItsTransition) {
    Animator& anim = load("Animated", "Player/Character");
    anim.setTrigger("Parachute");
    engine.frame(kFrame);
    EXPECT_EQ(anim.stateName(), "Chute");
    EXPECT_FALSE(anim.controller()->isTriggerSet("Parachute"));
}

TEST_F(AnimatorTest, EndOfClipEventCallsTheMethodOnEveryComponentThatHasIt) {
    Animator& anim = load("Animated", "Player/Character");
    engine.frame(kFrame);
    anim.setBool("Jump", true);
    engine.frame(kFrame);  // into Jump: a 1 s clip with "Makeidlenow" at its end
    engine.time().setTimeScale(0.5f);
    // At half speed 1.9 s moves the clip by 0.95 s, just short of its end; the 0.2 s that follow
    // add 0.1 s and pass it.
    run(1.9f);  // scaled time: 0.95 s of clip
    EXPECT_EQ(count("first:Makeidlenow"), 0);
    EXPECT_EQ(count("first:Pushoff"), 1);
    run(0.2f);
    EXPECT_EQ(count("first:Makeidlenow"), 1);
    // Both listeners on the object have the method and both are called, so the first match does
    // not end the search.
    EXPECT_EQ(count("second:Makeidlenow"), 1);
    EXPECT_EQ(count("frozen:Makeidlenow"), 0);  // another object's controller
    run(1.0f);
    EXPECT_EQ(count("first:Makeidlenow"), 1);  // a one-shot clip fires it once
}

TEST_F(AnimatorTest, DisabledControllerFiresNothingAndKeepsItsParameters) {
    Animator& frozen = load("Animated", "Frozen");
    ASSERT_FALSE(frozen.enabled());
    frozen.setBool("Jump", true);
    run(3.0f);  // Idle would breathe at 0.5 s and 2.5 s
    EXPECT_EQ(count("frozen:Breathe"), 0);
    EXPECT_EQ(frozen.stateName(), "Idle");
    EXPECT_TRUE(frozen.getBool("Jump"));

    frozen.setEnabled(true);
    engine.frame(kFrame);
    // The frame that enters Jump fires none of its events; Pushoff at time 0 comes with the frame
    // after it.
    EXPECT_EQ(frozen.stateName(), "Jump");
    EXPECT_EQ(count("frozen:Pushoff"), 0);
    engine.frame(kFrame);
    EXPECT_EQ(count("frozen:Pushoff"), 1);

    frozen.setEnabled(false);  // switched off mid-clip: the end event never comes
    run(2.0f);
    EXPECT_EQ(count("frozen:Makeidlenow"), 0);
}

TEST_F(AnimatorTest, EventWithoutAMethodIsReportedOnceWhenLoaded) {
    // Capture starts before the load because the events are checked against the object's
    // components at that point.
    LogCapture log;
    load("Unknown", "Lonely");
    engine.frame(kFrame);
    const std::string file = std::string(ANIM_TEST_CONTENT) + "/anim/unknown_method.json";
    // Two reasons are told apart: the method is on no component, or it exists but takes an
    // argument that the event does not supply.
    EXPECT_EQ(log.count("anim controller " + file +
                        ": event at 0.5 s in state \"Idle\" calls \"Nosuchmethod\", which no "
                        "component of 'Lonely' has"),
              1);
    EXPECT_EQ(log.count("anim controller " + file +
                        ": event at 0.25 s in state \"Idle\" calls \"Takesint\", which takes an "
                        "int argument"),
              1);
    EXPECT_FALSE(log.contains("Breathe"));
    // Drops the load messages, so that any line found below was logged while playing.
    log.clear();
    run(2.0f);  // the events pass twice: nothing more is said, the good one still runs
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(count("lonely:Breathe"), 2);
    EXPECT_EQ(count("lonely:Takesint"), 0);
}

TEST_F(AnimatorTest, ContentNamingAControllerThatCannotLoadIsRefused) {
    LogCapture log;
    // A controller named in a scene is loaded with it, and its failure refuses the whole scene.
    // The message leads from the scene through the object and the field down to the controller's
    // own error.
    EXPECT_FALSE(engine.loadSceneNow("Missing"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "content/scenes/Missing.json: object 'Ghost': field 'controller': anim controller"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "missing.json: cannot open the file"));
}

TEST_F(AnimatorTest, ControllerThatCannotLoadFromCodeIsReportedOnceAndInert) {
    Object* o = engine.createObject("Ghost");
    auto* ghost = o->addComponent<Animator>();
    LogCapture log;
    // Unlike in a scene, a failure here only leaves this Animator without a controller: the call
    // returns false, setBool is ignored and the state name is empty.
    EXPECT_FALSE(ghost->setController("missing"));
    ghost->setBool("Jump", true);  // inert, not a crash
    engine.frame(kFrame);
    EXPECT_EQ(ghost->stateName(), "");
    EXPECT_EQ(log.count("Animator on 'Ghost': anim controller " + std::string(ANIM_TEST_CONTENT) +
                        "/anim/missing.json: cannot open the file"),
              1);  // not retried every frame
}

TEST_F(AnimatorTest, ControllerSetFromCodeIsCheckedAtOnce) {
    Object* o = engine.createObject("Coded");
    auto* listener = o->addComponent<AnimListener>();
    listener->label = "coded";
    auto* anim = o->addComponent<Animator>();
    LogCapture log;
    // Returns true although one event has no method to call. That is logged before any frame runs,
    // and the controller still plays, so Breathe arrives below.
    ASSERT_TRUE(anim->setController("unknown_method"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "calls \"Nosuchmethod\""));
    engine.frame(kFrame);
    run(1.0f);
    EXPECT_EQ(count("coded:Breathe"), 1);
}

}  // namespace
}  // namespace ws
