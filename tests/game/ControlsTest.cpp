// The player's steering settings and key bindings: how a reading is shaped, how a
// bind is refused or swapped, and how both survive (or fail to load from) the
// settings file.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/prefs/SettingsStore.h"
#include "game/state/Controls.h"
#include "tests/support/GameRun.h"

namespace ws {
namespace {

// Gives each test a folder of its own and reads and writes settings.json there directly, past
// SettingsStore, so the stored fields themselves can be set up and compared.
class ControlsTest : public ::testing::Test {
protected:
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // store opens the file.
    void writeSettings(const nlohmann::json& doc) { std::ofstream(dir / "settings.json") << doc.dump(); }
    nlohmann::json storedSettings() const { return nlohmann::json::parse(std::ifstream(dir / "settings.json")); }
    test::TempFolder folder{"controls"};
    const std::filesystem::path& dir = folder.path();
};

TEST_F(ControlsTest, TheDefaultsGiveEveryReadingBackBitForBit) {
    const ControlSettings c;
    for (float v : {0.0f, -0.0f, 1.0f, -1.0f, 0.3333333f, -0.70710678f, 1e-7f, 2.5f}) {
        SCOPED_TRACE(v);
        // -0.0f equals 0.0f in a comparison, so a lost sign would show only here.
        EXPECT_EQ(std::signbit(c.shape(v)), std::signbit(v));
        // Exact equality, not a tolerance: a default curve of 1 must not bring in rounding. The
        // 2.5 also shows that readings beyond 1 are not clamped.
        EXPECT_EQ(c.shape(v), v);
        EXPECT_EQ(c.shapeDive(v), v);
    }
    const Vec3 r(0.123f, 0, -0.456f);
    EXPECT_EQ(c.throughDeadZone(r), r);
}

TEST_F(ControlsTest, SensitivityAndCurveShapeEachAxis) {
    // The size of the reading is raised to the curve, multiplied by the sensitivity and given its
    // sign back. For 1.5, 2 and 0.5 that is 0.25 * 1.5 = 0.375; with the sensitivity first it
    // would be 0.75 squared, 0.5625.
    const struct {
        float sensitivity, curve, in, out;
    } cases[] = {
        {1.0f, 2.0f, 0.5f, 0.25f},    // a curve above 1 is finer near the centre
        {1.0f, 2.0f, -0.5f, -0.25f},  // and keeps the side
        {1.0f, 2.0f, 1.0f, 1.0f},     // the full push stays full
        {1.0f, 0.5f, 0.25f, 0.5f},    // below 1 is quicker
        {2.0f, 1.0f, 0.3f, 0.6f},
        {0.5f, 1.0f, -1.0f, -0.5f},
        {1.5f, 2.0f, 0.5f, 0.375f},   // curve first, then the sensitivity
        {3.0f, 3.0f, 0.0f, 0.0f},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.sensitivity << " " << k.curve << " " << k.in);
        ControlSettings c;
        c.sensitivity = k.sensitivity;
        c.curve = k.curve;
        EXPECT_NEAR(c.shape(k.in), k.out, 1e-6f);
    }
}

TEST_F(ControlsTest, TheDeadZoneReadsZeroInsideAndGrowsFromZeroAtItsEdge) {
    ControlSettings c;
    c.deadZone = 0.2f;
    // The zone is measured on the length of the whole vector, and a length l outside it becomes (l
    // - 0.2) / 0.8. For (0.3, 0, 0.4) the length goes from 0.5 to 0.375, so both parts are scaled
    // by 0.75. Shrinking each axis by itself would give (0.125, 0, 0.25) and bend the direction.
    const struct {
        Vec3 in;
        Vec3 out;
    } cases[] = {
        {{0.1f, 0, 0}, {0, 0, 0}},
        {{0.12f, 0, -0.12f}, {0, 0, 0}},  // length 0.17: still inside
        {{0.2f, 0, 0}, {0, 0, 0}},        // the edge itself
        {{0.6f, 0, 0}, {0.5f, 0, 0}},     // (0.6 - 0.2) / 0.8
        {{0, 0, -1}, {0, 0, -1}},         // the rim stays the rim
        {{0.6f, 0, 0.8f}, {0.6f, 0, 0.8f}},
        {{0.3f, 0, 0.4f}, {0.225f, 0, 0.3f}},  // length 0.5 -> 0.375, same direction
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.in.x << "," << k.in.z);
        const Vec3 out = c.throughDeadZone(k.in);
        EXPECT_NEAR(out.x, k.out.x, 1e-6f);
        EXPECT_NEAR(out.z, k.out.z, 1e-6f);
    }
}

TEST_F(ControlsTest, InvertTurnsTheDiveAxisOnly) {
    ControlSettings c;
    c.invertDive = true;
    c.sensitivity = 2.0f;
    // 0.25 * 2 = 0.5, then the sign is turned. The other axis, read through shape, keeps its sign.
    EXPECT_FLOAT_EQ(c.shapeDive(0.25f), -0.5f);
    EXPECT_FLOAT_EQ(c.shapeDive(-1.0f), 2.0f);
    EXPECT_FLOAT_EQ(c.shape(0.25f), 0.5f);
}

TEST_F(ControlsTest, BindingAKeyAnotherActionHoldsSwapsThemAndReservedKeysAreRefused) {
    Bindings b;
    // Key names are matched without regard to case, and the binding keeps the proper spelling,
    // "Space".
    auto change = b.bindKey(Action::Boost, "space");
    EXPECT_TRUE(change.bound);
    EXPECT_EQ(change.swappedWith, Action::Parachute);
    EXPECT_EQ(b.key(Action::Boost), "Space");
    // The action that loses its key takes the one given up, so neither is left without a key.
    EXPECT_EQ(b.key(Action::Parachute), "B");
    EXPECT_EQ(change.message, "BOOST is on SPACE; PARACHUTE had it and moves to B");

    // These run after the swap above, which is why BOOST stays on SPACE and not on its default B.
    // The reason for a refusal depends on the key, and for R on the action as well.
    const struct {
        Action action;
        const char* key;
        const char* message;
    } refused[] = {
        {Action::Stunt, "Left", "LEFT steers: STUNT stays on E"},
        {Action::Stunt, "w", "W steers: STUNT stays on E"},
        {Action::View, "Escape", "ESCAPE goes back: VIEW stays on C"},
        {Action::Boost, "Return", "RETURN presses buttons: BOOST stays on SPACE"},
        {Action::Pause, "R", "R restarts from the pause panel: PAUSE stays on P"},
        {Action::Boost, "Hyper", "\"Hyper\" is not a key the game knows"},
    };
    const Bindings before = b;
    for (const auto& r : refused) {
        SCOPED_TRACE(r.key);
        change = b.bindKey(r.action, r.key);
        EXPECT_FALSE(change.bound);
        EXPECT_EQ(change.message, r.message);
        // Compares the whole set, so a refusal that still moved some other action's key would be
        // seen.
        EXPECT_EQ(b, before);
    }
    // R is only the pause panel's: other actions may take it.
    EXPECT_TRUE(b.bindKey(Action::Stunt, "R").bound);
    EXPECT_EQ(b.key(Action::Stunt), "R");
}

TEST_F(ControlsTest, GamepadButtonsSwapTheSameWay) {
    Bindings b;
    // Stunt starts on X and Boost on A, so the swap leaves Boost with X.
    auto change = b.bindPad(Action::Stunt, "A");
    EXPECT_EQ(change.swappedWith, Action::Boost);
    EXPECT_EQ(b.pad(Action::Stunt), "A");
    EXPECT_EQ(b.pad(Action::Boost), "X");
    EXPECT_EQ(change.message, "STUNT is on pad A; BOOST had it and moves to pad X");
    // No default uses Back, so this binds without a swap.
    EXPECT_TRUE(b.bindPad(Action::Boost, "Back").bound);
    EXPECT_FALSE(b.bindPad(Action::Pause, "Y").bound);  // the pause panel's restart
    EXPECT_FALSE(b.bindPad(Action::Pause, "Z").bound);
    EXPECT_EQ(b.pad(Action::Pause), "Start");
}

TEST_F(ControlsTest, FillNamesTheCurrentKeysAndButtons) {
    Bindings b;
    b.bindKey(Action::Boost, "N");
    // Y belongs to View by default, so View gets X in return. That is the X in the second text
    // below.
    b.bindPad(Action::Stunt, "Y");
    EXPECT_EQ(b.fill("Press {Boost} to boost", false), "Press N to boost");
    EXPECT_EQ(b.fill("Press {Stunt} for a stunt, {View} to look", true), "Press Y for a stunt, X to look");
    // An unknown name and a brace that is not closed are both left as they stand.
    EXPECT_EQ(b.fill("{Nothing} {Boost", false), "{Nothing} {Boost");
}

TEST_F(ControlsTest, ChangesAreStoredApartFromProgressAndReadBackNextRun) {
    {
        auto store = SettingsStore::open(dir);
        store->set("quality", "high");
        // Controls works on a store owned by the caller. Inside the block it is destroyed before
        // the store, as locals go in reverse order.
        Controls controls(store.get());
        ControlSettings s;
        s.sensitivity = 1.5f;
        s.curve = 2.0f;
        s.invertDive = true;
        s.stickSize = 1.25f;
        s.stickOffset = Vec2(120, -40);
        s.deadZone = 0.15f;
        s.floating = true;
        controls.setSteering(s);
        controls.bindKey(Action::Parachute, "K");
        controls.bindPad(Action::View, "Back");
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "progress.db"));
    // The first store is gone by now, so what follows was read from the file.
    auto store = SettingsStore::open(dir);
    EXPECT_EQ(store->get("quality"), "high");  // the other settings are kept
    EXPECT_EQ(store->get("key_parachute"), "K");
    Controls again(store.get());
    const ControlSettings& s = again.steering();
    EXPECT_FLOAT_EQ(s.sensitivity, 1.5f);
    EXPECT_FLOAT_EQ(s.curve, 2.0f);
    EXPECT_TRUE(s.invertDive);
    EXPECT_FLOAT_EQ(s.stickSize, 1.25f);
    EXPECT_EQ(s.stickOffset, Vec2(120, -40));
    EXPECT_FLOAT_EQ(s.deadZone, 0.15f);
    EXPECT_TRUE(s.floating);
    EXPECT_EQ(again.bindings().key(Action::Parachute), "K");
    // K was free, so moving the parachute there displaced nothing and Boost keeps its default.
    EXPECT_EQ(again.bindings().key(Action::Boost), "B");
    EXPECT_EQ(again.bindings().pad(Action::View), "Back");
}

TEST_F(ControlsTest, ABadEntryKeepsItsDefaultAndIsNamedWithTheFileAndField) {
    const std::string file = (dir / "settings.json").string();
    // Each document has one fault. Numbers are stored as text and have to match in full and lie in
    // range: "0.1x" fails for its tail, "9" for being above 3. In the last case the clash is
    // between a stored key and another action's default, since key_stunt is not in the file.
    const struct {
        nlohmann::json doc;
        std::string problem;
    } cases[] = {
        {{{"steer_sensitivity", "fast"}},
         file + ": \"steer_sensitivity\" is \"fast\", not a number from 0.25 to 3: using 1"},
        {{{"steer_curve", "9"}}, file + ": \"steer_curve\" is \"9\", not a number from 0.5 to 3: using 1"},
        {{{"stick_dead_zone", "0.1x"}}, file + ": \"stick_dead_zone\" is \"0.1x\", not a number from 0 to 0.5: using 0"},
        {{{"steer_invert_dive", "yes"}}, file + ": \"steer_invert_dive\" is \"yes\", neither \"off\" nor \"on\": using off"},
        {{{"stick_mode", "wobbly"}}, file + ": \"stick_mode\" is \"wobbly\", neither \"fixed\" nor \"floating\": using fixed"},
        {{{"stick_position", "10"}}, file + ": \"stick_position\" is \"10\", not \"x,y\" with each from -600 to 600: using 0,0"},
        {{{"key_boost", "Hyper"}}, file + ": \"key_boost\" is \"Hyper\", not a key name: using B"},
        {{{"key_stunt", "Up"}}, file + ": \"key_stunt\" is \"Up\", which steers: using E"},
        {{{"pad_view", "Z"}}, file + ": \"pad_view\" is \"Z\", not a gamepad button (A, B, X, Y, Start, Back): using Y"},
        {{{"key_boost", "E"}}, file + ": \"key_boost\" and \"key_stunt\" are both \"E\": using the default keys"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.doc.dump());
        writeSettings(c.doc);
        auto store = SettingsStore::open(dir);
        std::vector<std::string> problems;
        // Both readers append to the same list, so the count below also shows that the one without
        // the fault reported nothing.
        const ControlSettings s = ControlSettings::read(store.get(), &problems);
        const Bindings b = Bindings::read(store.get(), &problems);
        // Stops the test here on a wrong count, as problems[0] is read next.
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0], c.problem);
        // Only the default steering gives 0.5 back here: a curve of 2 would make it 0.25, a
        // sensitivity of 1.5 would make it 0.75.
        EXPECT_EQ(s.shape(0.5f), 0.5f);
        // A dead zone above 0 would shorten or zero this small push.
        EXPECT_EQ(s.throughDeadZone(Vec3(0.1f, 0, 0)), Vec3(0.1f, 0, 0));
        EXPECT_FALSE(s.invertDive || s.floating);
        EXPECT_EQ(s.stickOffset, Vec2(0.0f));
        // Holds for the clash as well: both keys named E are dropped in favour of the full default
        // set.
        EXPECT_EQ(b, Bindings{});
        // Reading fixes nothing behind the player's back: the file is as it was.
        EXPECT_EQ(storedSettings(), c.doc);
    }
}

TEST_F(ControlsTest, ABadKeyLeavesTheOtherBindingsAlone) {
    // pad_boost and pad_view each name the other's default button. Checking a field for clashes
    // before the other has been read would refuse this valid pair, so duplicates can be judged
    // only on the finished set.
    writeSettings({{"key_boost", "N"}, {"key_view", "??"}, {"pad_boost", "Y"}, {"pad_view", "A"}});
    // The list of problems is optional; without it the faulty key still falls back, here to C.
    auto store = SettingsStore::open(dir);
    const Bindings b = Bindings::read(store.get());
    EXPECT_EQ(b.key(Action::Boost), "N");
    EXPECT_EQ(b.key(Action::View), "C");
    EXPECT_EQ(b.pad(Action::Boost), "Y");  // a swap stored in two fields
    EXPECT_EQ(b.pad(Action::View), "A");
}

}  // namespace
}  // namespace ws
