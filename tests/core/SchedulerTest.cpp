/*
 * Checks calls by method name, both at once through call() and delayed through invoke(). Delays
 * count scaled game time, and due calls run inside frame(), so a test schedules, runs frames and
 * then counts the Ping entries in the shared journal. Errors such as an unknown name or a wrong
 * argument type show up as log lines, not as exceptions.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "tests/core/TestContent.h"

namespace ws::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Labels are assigned as strings, not literals: GCC 12 at -O3 warns falsely (-Wrestrict) on the latter.
class SchedulerTest : public ::testing::Test {
protected:
    // The one frame run here gets the probe's start over with, and the clear drops its entries, so
    // the tests begin with a running component and an empty journal.
    SchedulerTest() : engine(EngineConfig{}) {
        Probe::registerType();
        probe = engine.createObject("P")->addComponent<Probe>();
        probe->label = std::string("p");
        engine.frame(kFrame);
        Probe::journal().clear();
    }
    int pings() const { return static_cast<int>(filtered(Probe::journal(), {"Ping"}).size()); }
    Engine engine;
    Probe* probe;
};

TEST_F(SchedulerTest, RunsAfterItsDelayOfScaledTime) {
    probe->invoke("Ping", 0.5f);
    EXPECT_TRUE(probe->isInvoking("Ping"));
    int frames = 0;
    // The limit of 100 frames turns a call that never comes into a failed count instead of an
    // endless loop.
    while (pings() == 0 && frames < 100) {
        engine.frame(kFrame);
        ++frames;
    }
    EXPECT_EQ(frames, 30);  // 0.5 s at 60 frames a second
    EXPECT_FALSE(probe->isInvoking("Ping"));
}

TEST_F(SchedulerTest, ZeroDelayRunsAtTheNextUpdateNotTheCurrentOne) {
    probe->invoke("Ping", 0);
    EXPECT_EQ(pings(), 0);
    engine.frame(kFrame);
    EXPECT_EQ(pings(), 1);
}

TEST_F(SchedulerTest, CancelRemovesEveryPendingCallOfThatNameOnly) {
    probe->invoke("Ping", 0.1f);
    probe->invoke("Ping", 0.2f);
    probe->invoke("Add", 0.1f);  // needs an int: reported, not run
    probe->cancelInvoke("Ping");
    EXPECT_FALSE(probe->isInvoking("Ping"));
    EXPECT_TRUE(probe->isInvoking("Add"));
    LogCapture log;
    // Half a second, well past all three delays, so a ping that survived the cancel would have
    // run.
    for (int i = 0; i < 30; ++i) engine.frame(kFrame);
    EXPECT_EQ(pings(), 0);
    EXPECT_TRUE(log.contains(LogLevel::Error, "method 'Add' takes an int"));
}

TEST_F(SchedulerTest, NothingRunsWhileTheTimeScaleIsZero) {
    probe->invoke("Ping", 0);
    probe->invoke("Toggle", 0.1f);
    engine.time().setTimeScale(0);
    // Two seconds of real time. Even the call with zero delay is held back, and it stays pending
    // rather than being lost.
    for (int i = 0; i < 120; ++i) engine.frame(kFrame);
    EXPECT_EQ(pings(), 0);
    EXPECT_TRUE(probe->isInvoking("Ping"));
    engine.time().setTimeScale(1);
    engine.frame(kFrame);
    EXPECT_EQ(pings(), 1);
}

TEST_F(SchedulerTest, CallsOfADestroyedComponentAreDropped) {
    probe->invoke("Ping", 0.05f);
    engine.destroy(&probe->object());
    for (int i = 0; i < 10; ++i) engine.frame(kFrame);
    EXPECT_EQ(pings(), 0);
    // The 0.05 s call was still pending when its owner went at the end of the first frame. An
    // empty queue shows it was removed, not merely skipped.
    EXPECT_EQ(engine.scheduler().size(), 0u);
}

TEST_F(SchedulerTest, UnknownMethodLogsAnErrorAndDoesNothingElse) {
    LogCapture log;
    probe->invoke("Nosuch", 0);
    engine.frame(kFrame);
    EXPECT_TRUE(log.contains(LogLevel::Error, "no method named 'Nosuch'"));
}

TEST_F(SchedulerTest, CallByNameConvertsIntToFloatOnly) {
    probe->speed = 2;
    // The int 3 is accepted where the method takes a float: 2 * 3 = 6. The float passed to Toggle
    // below is refused, and call() returns false.
    EXPECT_TRUE(probe->call("Scale", 3));
    EXPECT_FLOAT_EQ(probe->speed, 6);
    LogCapture log;
    EXPECT_FALSE(probe->call("Toggle", 1.5f));
    EXPECT_TRUE(log.contains(LogLevel::Error, "takes a bool"));
    EXPECT_TRUE(probe->call("Toggle", true));
    EXPECT_TRUE(probe->flag);
}

// Cancels the other component's pending pings when it runs.
class Canceller : public Probe {
public:
    Probe* target = nullptr;
    void Stop() {
        note("Stop");
        target->cancelInvoke("Ping");
    }
};

TEST(SchedulerOrder, ACallThatCancelsLaterDueCallsOfTheSameFrameStopsThem) {
    Probe::registerType();
    // Stop can be called by name only once it is registered here; base<Probe>() ties the type to
    // Probe's registration.
    TypeRegistry::instance().add<Canceller>("Canceller").base<Probe>().method("Stop", &Canceller::Stop);
    Engine e(EngineConfig{});
    auto* p = e.createObject("P")->addComponent<Probe>();
    auto* c = e.createObject("C")->addComponent<Canceller>();
    p->label = std::string("p");
    c->target = p;
    e.frame(kFrame);
    Probe::journal().clear();
    // Scheduled before the ping with the same delay, so it runs first. That ping is already due
    // when it is cancelled, and the one at 0.11 s is still to come.
    c->invoke("Stop", 0.1f);
    p->invoke("Ping", 0.1f);  // due in the same frame, after Stop
    p->invoke("Ping", 0.11f);
    for (int i = 0; i < 20; ++i) e.frame(kFrame);
    EXPECT_EQ(filtered(Probe::journal(), {"Ping"}).size(), 0u);
}

TEST(SchedulerOrder, CallsRunInDueOrderThenSchedulingOrder) {
    Probe::registerType();
    Engine e(EngineConfig{});
    auto* p = e.createObject("P")->addComponent<Probe>();
    auto* q = e.createObject("Q")->addComponent<Probe>();
    p->label = std::string("p");
    q->label = std::string("q");
    e.frame(kFrame);
    Probe::journal().clear();
    q->invoke("Ping", 0.1f);
    p->invoke("Ping", 0.1f);
    p->invoke("Ping", 0.05f);
    for (int i = 0; i < 10; ++i) e.frame(kFrame);
    // p's 0.05 s call runs first although it was scheduled last; the two at 0.1 s tie and keep the
    // order in which they were made, q before p.
    EXPECT_EQ(filtered(Probe::journal(), {"Ping"}), (std::vector<std::string>{"p:Ping", "q:Ping", "p:Ping"}));
}

}  // namespace
}  // namespace ws::test
