/*
 * Drives the engine frame by frame and checks the order in which component hooks and system phases
 * run, by comparing text entries of the form label:hook. Probes, tickers and test systems write to
 * one journal that outlives a single test, so it is cleared just before the step to be measured.
 * Where other hooks may run too, filtered() keeps just the kinds under test. Frame lengths are
 * passed in by hand, so the number of physics steps follows from plain arithmetic on a step of
 * 0.02 s.
 */
#include <gtest/gtest.h>

#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Log.h"
#include "tests/core/TestContent.h"

namespace ws::test {
namespace {

// Shorter than the 0.02 s physics step, so one such frame may hold no step at all: 60 of them give
// 50 steps.
constexpr float kFrame = 1.0f / 60.0f;

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Probe::journal().clear();
        content.buildList({"Main"});
        // Hidden starts inactive, so its probe must stay out of the journal until a test activates
        // it.
        content.write("scenes/Main.json", R"({"objects": [
            {"name": "A", "components": [{"type": "Probe", "label": "a"}]},
            {"name": "B", "components": [{"type": "Probe", "label": "b"}],
             "children": [{"name": "Hidden", "active": false, "components": [{"type": "Probe", "label": "h"}]}]}
        ]})");
        content.write("prefabs/Thing.json", R"({"name": "Thing", "components": [{"type": "Probe", "label": "t"}],
            "children": [{"name": "Part", "components": [{"type": "Probe", "label": "p"}]}]})");
    }
    TestContent content;
};

TEST_F(LifecycleTest, EveryCreationOfALoadedSceneRunsBeforeAnyStart) {
    Engine e(content.config());
    ASSERT_TRUE(e.loadSceneNow("Main"));
    e.frame(kFrame);
    // The filter drops physics, update and late entries, which this frame may also write. Within
    // one object enable directly follows create, but a:start has to wait until b exists, so a
    // start hook can rely on the whole active scene.
    auto seen = filtered(Probe::journal(), {"create", "enable", "start"});
    std::vector<std::string> expected{"a:create", "a:enable", "b:create", "b:enable", "a:start", "b:start"};
    EXPECT_EQ(seen, expected);
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedAtItsFirstActivation) {
    Engine e(content.config());
    ASSERT_TRUE(e.loadSceneNow("Main"));
    e.frame(kFrame);
    auto hidden = filtered(Probe::journal(), {"create"});
    EXPECT_EQ(std::count(hidden.begin(), hidden.end(), "h:create"), 0);
    Probe::journal().clear();
    // The hooks run inside setActive: the journal is compared before any frame has passed. Only
    // start is left for the next frame.
    e.findObject("B/Hidden")->setActive(true);
    EXPECT_EQ(Probe::journal(), (std::vector<std::string>{"h:create", "h:enable"}));
    e.frame(kFrame);
    EXPECT_EQ(filtered(Probe::journal(), {"start"}), std::vector<std::string>{"h:start"});
    // Deactivating the parent disables the child too.
    Probe::journal().clear();
    e.findObject("B")->setActive(false);
    // The parent's component is disabled before the child's, again within the call itself.
    EXPECT_EQ(Probe::journal(), (std::vector<std::string>{"b:disable", "h:disable"}));
}

TEST_F(LifecycleTest, TemplateCreationRunsAtOnce) {
    Engine e(content.config());
    ASSERT_TRUE(e.loadSceneNow("Main"));
    e.frame(kFrame);
    Probe::journal().clear();
    Object* t = e.instantiate(*e.prefab("Thing"), Vec3(1, 2, 3), math::identity());
    ASSERT_NE(t, nullptr);
    // The root's create and enable both run before the child's create, so a hook on the root
    // cannot count on Part's component having been created yet.
    EXPECT_EQ(Probe::journal(), (std::vector<std::string>{"t:create", "t:enable", "p:create", "p:enable"}));
    EXPECT_TRUE(math::nearlyEqual(t->transform().position(), Vec3(1, 2, 3)));
    // Its start waits for the next frame, before that frame's first physics step.
    Probe::journal().clear();
    // Two frame lengths are about 0.033 s, more than one 0.02 s step, so this single frame is sure
    // to hold physics entries to compare the starts with. A and B started earlier and add only
    // physics here.
    e.frame(kFrame * 2);
    auto seen = filtered(Probe::journal(), {"start", "physics"});
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen[0], "t:start");
    EXPECT_EQ(seen[1], "p:start");
}

TEST_F(LifecycleTest, DisabledComponentStartsOnlyOnceEnabled) {
    Engine e(content.config());
    Object* o = e.createObject("Solo");
    auto* p = o->addComponent<Probe>();
    p->label = "s";
    // Drops what addComponent caused before the label was set; from here on the entries carry the
    // label s.
    Probe::journal().clear();
    p->setEnabled(false);
    EXPECT_EQ(Probe::journal(), std::vector<std::string>{"s:disable"});
    e.frame(kFrame);
    EXPECT_TRUE(filtered(Probe::journal(), {"start", "update"}).empty());
    p->setEnabled(true);
    e.frame(kFrame);
    // Physics is left out of the filter because a 1/60 s frame holds a step or not depending on
    // the time left over from earlier frames.
    auto seen = filtered(Probe::journal(), {"enable", "start", "update"});
    EXPECT_EQ(seen, (std::vector<std::string>{"s:enable", "s:start", "s:update"}));
}

TEST_F(LifecycleTest, DestroyHappensAtTheEndOfTheFrameAndHandlesReadAbsent) {
    Engine e(content.config());
    ASSERT_TRUE(e.loadSceneNow("Main"));
    e.frame(kFrame);
    Object* a = e.findObject("A");
    // The raw pointer a dangles once the frame has ended; the two Refs are what may still be asked
    // afterwards.
    Ref<Object> ref(a);
    Ref<Probe> probe(a->getComponent<Probe>());
    e.destroy(a);
    EXPECT_TRUE(ref.alive());  // still there until the frame ends
    Probe::journal().clear();
    e.frame(kFrame);
    auto seen = filtered(Probe::journal(), {"update", "late", "disable", "destroy"});
    // It still took part in this frame, then went.
    EXPECT_NE(std::find(seen.begin(), seen.end(), "a:update"), seen.end());
    // Destroy has to be the last of the filtered entries, from any object, so no update or late
    // update of B comes after it.
    EXPECT_EQ(seen.back(), "a:destroy");
    EXPECT_FALSE(ref.alive());
    EXPECT_FALSE(probe);
    EXPECT_EQ(probe.get(), nullptr);
    EXPECT_EQ(e.findObject("A"), nullptr);
    // Going through a dead Ref with the arrow throws instead of dereferencing null, which is what
    // lets the engine end a hook cleanly in the next test.
    EXPECT_THROW(probe->Ping(), DeadReferenceError);
}

TEST_F(LifecycleTest, DeadReferenceEndsOnlyTheRunningHook) {
    Engine e(content.config());
    Object* o = e.createObject("User");
    auto* user = o->addComponent<Probe>();
    user->label = "u";
    Object* x = e.createObject("Peer");
    user->peer = x->addComponent<Probe>();
    e.destroy(x);
    // Ends the frame in which x was destroyed, so user->peer now refers to a component that is
    // gone.
    e.frame(kFrame);
    LogCapture log;
    Probe::journal().clear();
    // The call counts as made, since the method was found and entered: the dead reference inside
    // it turns into a log line, not into a false result or an exception for the caller.
    EXPECT_TRUE(user->call("UsePeer"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "UsePeer: missing reference"));
    user->call("Ping");
    // The exact comparison also shows that UsePeer left no entry of its own before it was cut
    // short.
    EXPECT_EQ(Probe::journal(), std::vector<std::string>{"u:Ping"});
}

// One run of the loop: the expected steps are frames * frameSeconds * timeScale / 0.02, as long as
// no frame reaches a limit. At half speed that is 60 * 1/60 * 0.5 / 0.02 = 25.
struct LoopCase {
    float frameSeconds;
    int frames;
    float timeScale;
    int expectedSteps;
};

class FrameLoopTest : public ::testing::TestWithParam<LoopCase> {};

TEST_P(FrameLoopTest, FixedStepsFollowScaledTime) {
    const LoopCase c = GetParam();
    Probe::journal().clear();
    Probe::registerType();
    Engine e(EngineConfig{});
    e.createObject("P")->addComponent<Probe>();
    // A frame of length zero runs the start hook without moving the clock, so the time checked at
    // the end comes from the loop alone.
    e.frame(0);  // start
    Probe::journal().clear();
    e.time().setTimeScale(c.timeScale);
    for (int i = 0; i < c.frames; ++i) e.frame(c.frameSeconds);
    // There is a single probe, so one physics entry stands for one step.
    EXPECT_EQ(static_cast<int>(filtered(Probe::journal(), {"physics"}).size()), c.expectedSteps);
    // Unscaled time ignores the time scale but not the clamp: the one-second frame adds only 1/3
    // s, while ten frames of 0.02 s add 0.2 s.
    EXPECT_NEAR(e.time().unscaledTime(), std::min(c.frameSeconds, 1.0f / 3.0f) * c.frames, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Steps, FrameLoopTest,
                         ::testing::Values(LoopCase{1.0f / 60.0f, 60, 1.0f, 50},  // one second
                                           LoopCase{1.0f / 60.0f, 60, 0.5f, 25},  // half speed
                                           LoopCase{1.0f / 60.0f, 60, 0.0f, 0},   // frozen
                                           LoopCase{0.02f, 10, 1.0f, 10},
                                           // a long frame is clamped to 1/3 s: 16 steps, capped at 8 a frame
                                           LoopCase{1.0f, 1, 1.0f, 8}));

TEST(FrameLoop, PhaseOrderWithinAFrame) {
    Probe::registerType();
    Engine e(EngineConfig{});
    auto* p = e.createObject("P")->addComponent<Probe>();
    p->label = "x";
    Probe::journal().clear();
    // As long as one fixed step, so each phase shows up exactly once, and the start comes in the
    // same frame ahead of the physics.
    e.frame(0.02f);
    EXPECT_EQ(Probe::journal(), (std::vector<std::string>{"x:start", "x:physics", "x:update", "x:late"}));
}

// A system that adds another one the first time it runs, as a service created on first use does.
class AddingSystem : public EngineSystem {
public:
    // Keeps ownership of the added systems; the engine is handed plain pointers to them.
    std::vector<std::unique_ptr<EngineSystem>> added;
    int steps = 0;
    void physicsStep(Engine& e, float) override {
        ++steps;
        // The first step adds all twenty while the engine is in the middle of calling its systems.
        // Later steps find the vector full and add none.
        for (int i = 0; i < 20 && added.size() < 20; ++i) {
            added.push_back(std::make_unique<EngineSystem>());
            e.addSystem(added.back().get());
        }
    }
};

TEST(FrameLoop, ASystemAddedWhileSystemsRunIsSafe) {
    Engine e(EngineConfig{});
    AddingSystem adder;
    e.addSystem(&adder);
    for (int i = 0; i < 5; ++i) e.frame(0.04f);
    // Five frames of 0.04 s are 0.2 s, or ten steps of 0.02 s. A system skipped or called twice
    // because the list grew would change the count.
    EXPECT_EQ(adder.steps, 10);
    for (auto& s : adder.added) e.removeSystem(s.get());
}

// Frame hooks reach only the components whose types have them; one without any costs
// nothing per frame once its first frame has shown it.
class Scenery : public Component {};
// Has an update hook and nothing else, and writes to the probes' journal so that their relative
// order can be compared.
class Ticker : public Component {
public:
    std::string label;
    void onUpdate() override { Probe::journal().push_back(label + ":update"); }
};
class QuietTicker : public Ticker {};  // inherits the update

TEST(FrameHooks, OnlyComponentsWithAHookAreCalledForIt) {
    Probe::registerType();
    Engine e(EngineConfig{});
    Object* o = e.createObject("O");
    for (int i = 0; i < 50; ++i) e.createObject("Rock")->addComponent<Scenery>();
    auto* a = o->addComponent<Ticker>();
    a->label = "a";
    auto* p = o->addComponent<Probe>();
    p->label = "b";
    auto* c = e.createObject("C")->addComponent<QuietTicker>();
    c->label = "c";
    // The warm-up frame runs the starts and shows the engine which components have no hooks, so
    // the journal and the entry count below describe the settled state.
    e.frame(0.02f);
    Probe::journal().clear();
    for (int i = 0; i < 3; ++i) e.frame(0.02f);
    // Creation order kept, inherited hooks called, every frame.
    const std::vector<std::string> frame{"b:physics", "a:update", "b:update", "c:update", "b:late"};
    std::vector<std::string> expected;
    for (int i = 0; i < 3; ++i) expected.insert(expected.end(), frame.begin(), frame.end());
    EXPECT_EQ(Probe::journal(), expected);
    // The probe's three hooks and the two tickers' updates; no entry for the scenery.
    EXPECT_EQ(e.frameHookEntries(), 5u);
}

TEST(FrameHooks, AComponentNotYetStartedKeepsItsHooksAndAGoneOneLeavesThem) {
    Probe::registerType();
    Engine e(EngineConfig{});
    auto* late = e.createObject("Late")->addComponent<Probe>();
    late->label = "l";
    late->setEnabled(false);
    auto* gone = e.createObject("Gone")->addComponent<Probe>();
    gone->label = "g";
    for (int i = 0; i < 3; ++i) e.frame(0.02f);
    // Two probes with three frame hooks each. The disabled one has never started but is still
    // counted, or it would miss its calls once enabled.
    EXPECT_EQ(e.frameHookEntries(), 6u);
    e.destroy(&gone->object());
    e.frame(0.02f);
    // The destroyed probe's three entries are gone after the frame that removed it; the three left
    // belong to the disabled one.
    EXPECT_EQ(e.frameHookEntries(), 3u);
    Probe::journal().clear();
    late->setEnabled(true);
    e.frame(0.02f);
    EXPECT_EQ(filtered(Probe::journal(), {"physics", "update", "late"}),
              (std::vector<std::string>{"l:physics", "l:update", "l:late"}));
}

}  // namespace
}  // namespace ws::test

namespace ws::test {
namespace {

// Notes each phase a system takes part in, in the journal the probes write to.
class JournalSystem : public EngineSystem {
public:
    void beginFrame(Engine&) override { Probe::journal().push_back("sys:begin"); }
    void physicsStep(Engine&, float) override { Probe::journal().push_back("sys:physics"); }
    void afterUpdate(Engine&) override { Probe::journal().push_back("sys:after"); }
    void endFrame(Engine&) override { Probe::journal().push_back("sys:end"); }
};

// The order docs/architecture.md gives for one frame: starts, then the systems' start of
// frame, the physics step (components, then systems), update, delayed calls, the systems'
// after-update, late update, destroys, the systems' end of frame.
TEST_F(LifecycleTest, AFrameRunsItsPhasesInTheDocumentedOrder) {
    Engine e(content.config());
    JournalSystem system;
    e.addSystem(&system);
    ASSERT_TRUE(e.loadSceneNow("Main"));
    Object* a = e.findObject("A");
    Object* b = e.findObject("B");
    // Done before the first frame, so B's probe never starts and adds nothing to either
    // comparison.
    b->setActive(false);  // one probe keeps the journal short
    Probe::journal().clear();

    e.frame(Time::kFixedStep);  // exactly one physics step
    EXPECT_EQ(Probe::journal(), (std::vector<std::string>{"a:start", "sys:begin", "a:physics", "sys:physics",
                                                          "a:update", "sys:after", "a:late", "sys:end"}));

    Probe::journal().clear();
    // A zero delay makes the call due in the very next frame, which places it between the updates
    // and the systems' after-update.
    a->getComponent<Probe>()->invoke("Ping", 0.0f);
    e.destroy(a);
    e.frame(Time::kFixedStep);
    EXPECT_EQ(Probe::journal(),
              (std::vector<std::string>{"sys:begin", "a:physics", "sys:physics", "a:update", "a:Ping", "sys:after",
                                        "a:late", "a:disable", "a:destroy", "sys:end"}));
    // The system is a local declared after the engine and so dies first; taking it out leaves the
    // engine no pointer to it.
    e.removeSystem(&system);
}

}  // namespace
}  // namespace ws::test
