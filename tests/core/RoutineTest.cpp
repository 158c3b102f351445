/*
 * Runs a coroutine on a component and records the clock each time it gets going, to show when its
 * waits end. The stamps live outside the coroutine, so the test can read them between frames and
 * after the owner is gone.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "tests/core/TestContent.h"

namespace ws::test {
namespace {

std::vector<double> stamps;

Routine waitTwice(Engine& e) {
    stamps.push_back(e.time().time());
    co_await Wait{1.0};
    stamps.push_back(e.time().time());
    co_await WaitRealtime{0.5};
    stamps.push_back(e.time().unscaledTime());
}

TEST(Routine, WaitsGameTimeThenRealTimeAndEndsWithItsOwner) {
    Probe::registerType();
    Engine e(EngineConfig{});
    auto* p = e.createObject("P")->addComponent<Probe>();
    stamps.clear();
    p->startRoutine(waitTwice(e));
    ASSERT_EQ(stamps.size(), 1u);  // runs to its first wait at once
    // 59 frames make 0.983 s, just short of the one-second wait; the 60th completes it.
    for (int i = 0; i < 59; ++i) e.frame(1.0f / 60);
    EXPECT_EQ(stamps.size(), 1u);
    e.frame(1.0f / 60);
    ASSERT_EQ(stamps.size(), 2u);
    EXPECT_NEAR(stamps[1], 1.0, 1e-6);
    e.time().setTimeScale(0);  // real-time waits go on at time scale 0
    for (int i = 0; i < 30; ++i) e.frame(1.0f / 60);
    ASSERT_EQ(stamps.size(), 3u);
    EXPECT_NEAR(stamps[2], 1.5, 1e-6);

    stamps.clear();
    e.time().setTimeScale(1);
    p->startRoutine(waitTwice(e));
    e.destroy(&p->object());
    // Two seconds, longer than both waits together, so a routine still alive would have added
    // stamps.
    for (int i = 0; i < 120; ++i) e.frame(1.0f / 60);
    EXPECT_EQ(stamps.size(), 1u);  // never resumed after its owner went
}

}  // namespace
}  // namespace ws::test
