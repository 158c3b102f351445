#include <gtest/gtest.h>

#include "game/flyer/Flighteffects.h"

namespace ws {
namespace {

TEST(Flighteffects, FieldOfViewWidensWithSpeedAndMoreWithTheBooster) {
    struct Case {
        float speed, booster, lo, hi;
    } cases[] = {
        {0, 1, 0, 0},         // standing: nothing
        {20, 1, 0, 0},        // slow flight: nothing yet
        {50, 1, 4, 5},        // halfway up the speed range
        {80, 1, 9, 9},        // full speed
        {200, 1, 9, 9},       // capped
        {80, 1.5f, 23, 23},   // full booster on top
        {80, 1.25f, 15, 17},  // the booster factor fading
    };
    for (const Case& c : cases) {
        const float f = Flighteffects::fovBoost(c.speed, c.booster);
        EXPECT_GE(f, c.lo - 1e-4f) << c.speed << " " << c.booster;
        EXPECT_LE(f, c.hi + 1e-4f) << c.speed << " " << c.booster;
    }
}

TEST(Flighteffects, ShakeGrowsNearTerrainWithTheBoosterAndAtImpact) {
    const float high = Flighteffects::shakeAmplitude(-1, 60, false, 0);
    const float near = Flighteffects::shakeAmplitude(3, 60, false, 0);
    const float nearer = Flighteffects::shakeAmplitude(1, 60, false, 0);
    EXPECT_EQ(high, 0.0f);
    EXPECT_GT(near, 0.0f);
    EXPECT_GT(nearer, near);
    EXPECT_EQ(Flighteffects::shakeAmplitude(20, 60, false, 0), 0.0f);  // out of range
    EXPECT_EQ(Flighteffects::shakeAmplitude(3, 0, false, 0), 0.0f);    // standing still near rock
    EXPECT_GT(Flighteffects::shakeAmplitude(-1, 60, true, 0), 0.0f);
    EXPECT_GT(Flighteffects::shakeAmplitude(-1, 0, false, 1), nearer);  // a crash shakes hardest
    EXPECT_LT(Flighteffects::shakeAmplitude(1, 60, true, 0), 0.15f);    // light: never a jolt in flight
}

}  // namespace
}  // namespace ws

#include "engine/prefs/SettingsStore.h"
#include "game/state/Comfort.h"

namespace ws {
namespace {

TEST(Comfort, AllOnByDefaultAndEachSwitchFlipsAndStaysApart) {
    EXPECT_TRUE(Comfort::read(nullptr).shake);
    auto store = SettingsStore::inMemory();
    Comfort c = Comfort::read(store.get());
    EXPECT_TRUE(c.shake && c.speedEffects && c.fovChange);
    EXPECT_FALSE(Comfort::toggle(store.get(), Comfort::kShakeKey));
    c = Comfort::read(store.get());
    EXPECT_FALSE(c.shake);
    EXPECT_TRUE(c.speedEffects && c.fovChange);
    EXPECT_EQ(store->get(Comfort::kShakeKey), "off");
    EXPECT_TRUE(Comfort::toggle(store.get(), Comfort::kShakeKey));
    // A value the game never wrote reads as on.
    store->set(Comfort::kFovChangeKey, "banana");
    EXPECT_TRUE(Comfort::read(store.get()).fovChange);
}

}  // namespace
}  // namespace ws
