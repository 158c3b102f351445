/*
 * Drives the Tween functions through a bare engine and checks the values they leave on objects and
 * the completions they call. A test requests tweens, runs frames of 1/60 s and reads back the
 * transform or a small component defined here that records what reached it. Tweener holds the
 * requests between frames, so its size and count show whether finished, stopped or orphaned ones
 * are gone. Most runs go on a little past the end of the tween, so that rounding to whole frames
 * cannot leave it unfinished.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Tintable.h"
#include "engine/core/TypeRegistry.h"
#include "game/tween/Tween.h"
#include "game/tween/Tweener.h"

namespace ws {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Records the values and completions the facility calls it with, by name.
class Listener : public Component {
public:
    // Kept in the order of the calls, so a test can check that values rise and how many frames
    // delivered one.
    std::vector<float> values;
    int done = 0;
    void Callback(float v) { values.push_back(v); }
    void Done() { ++done; }
};

class Tint : public Component, public Tintable {
public:
    // Starts as opaque white, so a fade or a change of colour is visible against it.
    Color color{1.0f};
    Color tint() const override { return color; }
    void setTint(const Color& c) override { color = c; }
};

class Volume : public Component, public VolumeControl {
public:
    // Starts at full volume, the level the audio test dips from and returns to.
    float level = 1.0f;
    float volumeLevel() const override { return level; }
    void setVolumeLevel(float v) override { level = v; }
};

// Starts a tween from its frame update, then looks at the result in its late update.
class UpdateRequester : public Component {
public:
    // Starts at a value the tween cannot produce, so a late update that did not record anything
    // fails the test.
    Vec3 seenLate{-1.0f};
    void onUpdate() override {
        // Requested in one frame only; asking again each frame would hide a result that came late.
        if (engine().time().frameCount() == 2) Tween::moveTo(object(), Vec3(5, 0, 0), {.duration = 0});
    }
    void onLateUpdate() override {
        if (engine().time().frameCount() == 2) seenLate = transform().position();
    }
};

class TweenTest : public ::testing::Test {
protected:
    // The tweens call Callback and Done by name, so both must be registered first. GoogleTest runs
    // this once per suite and PathTest inherits it, so the same type may be added twice in one
    // process.
    static void SetUpTestSuite() {
        TypeRegistry::instance()
            .add<Listener>("TweenListener")
            .method("Callback", &Listener::Callback)
            .method("Done", &Listener::Done);
    }

    void run(float seconds, float frameSeconds = kFrame) {
        int frames = static_cast<int>(std::lround(seconds / frameSeconds));
        for (int i = 0; i < frames; ++i) engine.frame(frameSeconds);
    }
    Listener* listenerOn(Object& o) { return o.addComponent<Listener>(); }
    TweenCall done(Object& o) { return {&o, "Done"}; }

    // The order of these members matters: they are initialised from top to bottom, the objects
    // need the engine and the listener needs the hub.
    Engine engine{EngineConfig{}};
    Object* obj = engine.createObject("Thing");
    Object* hub = engine.createObject("Hub");
    Listener* listener = listenerOn(*hub);
};

// Half way in time the curve is already at 0.96875, so x is near 9.69 where a linear run would be
// at 5. The 30 and 33 frames together pass the 60 of the default second, and a finished tween must
// then leave the tweener.
TEST_F(TweenTest, DefaultsRunOneSecondOnTheExponentialCurve) {
    Tween::moveTo(*obj, Vec3(10, 0, 0));
    run(0.5f);
    EXPECT_NEAR(obj->transform().position().x, 10.0f * ease(Ease::OutExpo, 0.5f), 0.1f);
    run(0.55f);
    EXPECT_TRUE(math::nearlyEqual(obj->transform().position(), Vec3(10, 0, 0)));
    EXPECT_EQ(Tweener::of(engine).size(), 0u);
}

TEST_F(TweenTest, StartValueIsReadAfterTheDelay) {
    Tween::moveX(*obj, 10, {.duration = 1, .delay = 0.5f, .ease = Ease::Linear});
    run(0.25f);
    EXPECT_FLOAT_EQ(obj->transform().position().x, 0.0f);  // still waiting
    // Moved during the wait: the run then goes from 4 to 10 and is at 7 half way. A start read at
    // the request would have been 0 and given 5.
    obj->transform().setPosition(Vec3(4, 0, 0));
    run(0.75f);  // half way through the run
    EXPECT_NEAR(obj->transform().position().x, 7.0f, 0.15f);
}

TEST_F(TweenTest, ZeroDurationSetsTheEndAtTheNextUpdateAndCompletesOnce) {
    Tween::scaleTo(*obj, Vec3(0), {.duration = 0, .onComplete = done(*hub)});
    engine.frame(kFrame);
    EXPECT_EQ(obj->transform().localScale(), Vec3(0));
    EXPECT_EQ(listener->done, 1);
    // Further frames show that the completion is not repeated once the tween has ended.
    run(0.5f);
    EXPECT_EQ(listener->done, 1);
}

TEST_F(TweenTest, ZeroDurationAppliesEvenWhileTheGameIsFrozen) {
    engine.time().setTimeScale(0);
    Tween::fadeTo(*obj, 0.0f, {.duration = 0});
    // Added after the request, so the fade has to look for what it tints when it is applied and
    // not when it is asked for.
    auto* tint = obj->addComponent<Tint>();
    engine.frame(kFrame);
    EXPECT_EQ(tint->color.a, 0.0f);
}

// The request is made in the update of the third frame at the latest, and the late update of that
// same frame must already see the end position.
TEST_F(TweenTest, RequestFromAFrameUpdateTakesEffectBeforeLateUpdate) {
    auto* r = obj->addComponent<UpdateRequester>();
    run(3 * kFrame);
    EXPECT_TRUE(math::nearlyEqual(r->seenLate, Vec3(5, 0, 0)));
}

TEST_F(TweenTest, NewTweenOfTheSameKindReplacesTheRunningOneWithoutItsCompletion) {
    // A press shrinks, a release before the shrink ends grows back.
    Tween::scaleTo(*obj, Vec3(0.9f), {.duration = 0.3f, .ease = Ease::OutBack, .onComplete = done(*hub)});
    run(0.1f);
    Tween::scaleTo(*obj, Vec3(1.0f), {.duration = 0.3f, .ease = Ease::InOutBack});
    run(1.0f);
    // The first tween was cut off at 0.1 of its 0.3 s, so its completion is dropped for good; the
    // second one has none.
    EXPECT_EQ(listener->done, 0);
    EXPECT_TRUE(math::nearlyEqual(obj->transform().localScale(), Vec3(1.0f)));
}

// One object carries five tweens at once, and each must reach its end and report, which makes five
// completions.
TEST_F(TweenTest, OtherKindsRunSideBySide) {
    auto* tint = obj->addComponent<Tint>();
    Tween::moveTo(*obj, Vec3(1, 2, 3), {.duration = 0.2f, .onComplete = done(*hub)});
    Tween::rotateTo(*obj, Vec3(0, 90, 0), {.duration = 0.2f, .onComplete = done(*hub)});
    Tween::scaleTo(*obj, Vec3(2), {.duration = 0.2f, .onComplete = done(*hub)});
    Tween::colorTo(*obj, Color(0, 0, 0, 1), {.duration = 0.2f, .onComplete = done(*hub)});
    Tween::valueTo(*obj, 0, 1, {hub, "Callback"}, {.duration = 0.2f, .onComplete = done(*hub)});
    run(0.3f);
    EXPECT_EQ(listener->done, 5);
    EXPECT_TRUE(math::nearlyEqual(obj->transform().position(), Vec3(1, 2, 3)));
    EXPECT_NEAR(obj->transform().eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(tint->color, Color(0, 0, 0, 1));
}

TEST_F(TweenTest, DelayedFollowUpLetsTheFirstTweenFinish) {
    // Narrow first, then the full size once the first is done.
    Tween::scaleTo(*obj, Vec3(0.2f, 0.8f, 0.2f), {.duration = 0.15f, .ease = Ease::OutBack, .onComplete = done(*hub)});
    // Same kind as the tween above, yet it does not replace it at the request: while it waits out
    // its delay the first one runs on, and it takes over when the first is due to end.
    Tween::scaleTo(*obj, Vec3(1), {.duration = 0.15f, .delay = 0.15f, .ease = Ease::OutBack});
    run(0.1f);
    EXPECT_LT(obj->transform().localScale().x, 0.5f);
    EXPECT_GT(obj->transform().localScale().y, 0.5f);
    // The single completion belongs to the first tween and proves that it ended by itself and was
    // not replaced.
    run(0.5f);
    EXPECT_EQ(listener->done, 1);
    EXPECT_TRUE(math::nearlyEqual(obj->transform().localScale(), Vec3(1)));
}

TEST_F(TweenTest, LaterRequestWinsOverAnEarlierOneStillWaiting) {
    // A page opened (after a pause) and closed before the pause ends stays closed.
    obj->transform().setLocalPosition(Vec3(-1500, 0, 0));
    Tween::moveX(*obj, 0, {.duration = 0.35f, .delay = 0.25f, .ease = Ease::OutBack, .local = true});
    run(0.1f);
    // Without a delay this takes over at once and must also drop the request that is still
    // waiting. If that one survived, it would start at 0.25 s and bring the page to 0.
    Tween::moveX(*obj, -1500, {.duration = 0.15f, .ease = Ease::InBack, .local = true});
    run(1.0f);
    EXPECT_FLOAT_EQ(obj->transform().localPosition().x, -1500.0f);
}

// A move along one axis writes that axis alone on each frame, so the x of 5 set half way is kept.
// Writing back the whole starting position would return x to 1.
TEST_F(TweenTest, PerAxisMovesKeepTheOtherAxes) {
    obj->transform().setPosition(Vec3(1, 2, 3));
    Tween::moveY(*obj, 10, {.duration = 0.5f, .ease = Ease::Linear});
    run(0.25f);
    obj->transform().setPosition(Vec3(5, obj->transform().position().y, 3));  // something else moves x meanwhile
    run(0.5f);
    EXPECT_TRUE(math::nearlyEqual(obj->transform().position(), Vec3(5, 10, 3)));

    // An axis left out of Axes is not moved, so y stays at the 10 reached above.
    Tween::moveTo(*obj, Axes{.x = 0, .z = 0}, {.duration = 0.2f});
    run(0.3f);
    EXPECT_TRUE(math::nearlyEqual(obj->transform().position(), Vec3(0, 10, 0)));
}

// The parent stands at x = 100, so the same target of -5 means two places: world x 95 with the
// local flag, and local x -105 without it.
TEST_F(TweenTest, LocalFlagMovesInTheParentsSpace) {
    Object* parent = engine.createObject("Parent");
    parent->transform().setPosition(Vec3(100, 0, 0));
    obj->transform().setParent(&parent->transform(), false);
    obj->transform().setLocalPosition(Vec3(1, 1, 1));

    Tween::moveX(*obj, -5, {.duration = 0.2f, .local = true});
    run(0.3f);
    EXPECT_TRUE(math::nearlyEqual(obj->transform().localPosition(), Vec3(-5, 1, 1)));

    Tween::moveX(*obj, -5, {.duration = 0.2f});  // world x
    run(0.3f);
    EXPECT_TRUE(math::nearlyEqual(obj->transform().position(), Vec3(-5, 1, 1)));
}

TEST_F(TweenTest, PerAxisRotationAndScaleKeepTheOtherAxes) {
    obj->transform().setLocalEulerAngles(Vec3(10, 20, 30));
    obj->transform().setLocalScale(Vec3(1, 2, 3));
    // Only y turns, from 20 to 60, and x and z must come back as 10 and 30 even though the
    // rotation as a whole is set.
    Tween::rotateTo(*obj, Axes{.y = 60}, {.duration = 0.2f, .local = true});
    Tween::scaleTo(*obj, Axes{.z = 7}, {.duration = 0.2f});
    run(0.3f);
    Vec3 e = obj->transform().localEulerAngles();
    EXPECT_NEAR(e.x, 10, 1e-3f);
    EXPECT_NEAR(e.y, 60, 1e-3f);
    EXPECT_NEAR(e.z, 30, 1e-3f);
    EXPECT_TRUE(math::nearlyEqual(obj->transform().localScale(), Vec3(1, 2, 7)));
}

// From 350 to 10 the short way is 20 degrees and its middle is 0, which may read as just above 0
// or just below 360; the minimum below accepts both. The long way would be at 180.
TEST_F(TweenTest, RotateToTakesTheShorterWayRound) {
    obj->transform().setEulerAngles(Vec3(0, 350, 0));
    Tween::rotateTo(*obj, Vec3(0, 10, 0), {.duration = 1, .ease = Ease::Linear});
    run(0.5f);
    float y = obj->transform().eulerAngles().y;
    EXPECT_LT(std::min(y, 360.0f - y), 1.0f);  // through 0, not through 180
}

// The end of this spin equals its start, so it has to follow the angle itself: a turn towards the
// final rotation would not move at all.
TEST_F(TweenTest, RotateBySpinsAllTheWayRound) {
    Tween::rotateBy(*obj, Vec3(0, 0, -360), {.duration = 0.3f, .delay = 0.15f, .ease = Ease::Linear,
                                             .onComplete = done(*hub)});
    // 0.15 s of waiting and 0.15 s of the 0.3 s spin give -180, the same as 180. One frame turns
    // 20 degrees, so the tolerance of 8 does not forgive a whole frame of delay.
    run(0.3f);  // half the spin
    EXPECT_NEAR(obj->transform().eulerAngles().z, 180.0f, 8.0f);
    run(0.2f);
    EXPECT_EQ(listener->done, 1);
    // The absolute value is needed because a quaternion and its negative are the same rotation,
    // and a full turn can end on either.
    EXPECT_NEAR(std::abs(glm::dot(obj->transform().rotation(), math::identity())), 1.0f, 1e-5f);
}

class PathTest : public TweenTest {
protected:
    const std::vector<Vec3> points{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 5}};

    // Positions every frame for `seconds`.
    std::vector<Vec3> trace(float seconds) {
        std::vector<Vec3> out;
        int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) {
            engine.frame(kFrame);
            // Stored after the frame, so index i holds the state after frame i + 1.
            out.push_back(obj->transform().position());
        }
        return out;
    }
    // Distance from p to the nearest recorded position; with nothing recorded it stays huge and
    // fails the caller's check.
    static float closest(const std::vector<Vec3>& seen, const Vec3& p) {
        float best = 1e9f;
        for (const Vec3& s : seen) best = std::min(best, glm::length(s - p));
        return best;
    }
};

// Frame 45, at index 44, is the middle of the second span. The straight line between its points
// would be at (10, 5, 0) there, so the last two checks ask for a bend that is present but stays
// under 2 units.
TEST_F(PathTest, PassesThroughEveryPointInOrderOnEqualShares) {
    Tween::path(*obj, points, {.duration = 1.5f, .ease = Ease::Linear});
    auto seen = trace(1.6f);
    // Three spans of 0.5 s each, whatever their length: frame 30 is the second point.
    EXPECT_LT(glm::length(seen[29] - points[1]), 0.05f);
    EXPECT_LT(glm::length(seen[59] - points[2]), 0.05f);
    EXPECT_TRUE(math::nearlyEqual(seen.back(), points[3]));
    // It curves through the corners rather than cutting them.
    EXPECT_GT(glm::length(seen[44] - Vec3(10, 5, 0)), 0.1f);
    EXPECT_LT(glm::length(seen[44] - Vec3(10, 5, 0)), 2.0f);
}

TEST_F(PathTest, BeginsWhereTheObjectStandsWhenOffTheFirstPoint) {
    obj->transform().setPosition(Vec3(-10, 0, 0));
    Tween::path(*obj, points, {.duration = 2, .ease = Ease::Linear});
    auto seen = trace(2.1f);
    EXPECT_LT(glm::length(seen.front() - Vec3(-10, 0, 0)), 0.5f);  // no jump to the first point
    // The stretch from -10 makes four spans, and at equal shares each takes 30 frames. Points then
    // fall on whole frames, which a tolerance this small needs, as a frame covers about a third of
    // a unit.
    for (const Vec3& p : points) EXPECT_LT(closest(seen, p), 0.05f);
    EXPECT_TRUE(math::nearlyEqual(seen.back(), points.back()));
}

TEST_F(PathTest, PingPongWaitsTheDelayBeforeEveryPass) {
    const Vec3 a(0, 0, 0), b(0, 0, 10);
    Tween::path(*obj, {a, b}, {.duration = 1, .delay = 0.5f, .ease = Ease::Linear, .loop = TweenLoop::PingPong});
    // Advances by the given seconds rather than running to that time, so the calls below add up to
    // the times in their comments. A wait and a pass take 1.5 s together.
    auto at = [&](float seconds) {
        run(seconds);
        return obj->transform().position().z;
    };
    EXPECT_NEAR(at(0.25f), 0.0f, 1e-4f);  // first wait
    EXPECT_NEAR(at(0.75f), 5.0f, 0.3f);   // 1.0: half way there
    EXPECT_NEAR(at(0.75f), 10.0f, 1e-4f); // 1.75: waiting at the far end
    EXPECT_NEAR(at(0.75f), 5.0f, 0.3f);   // 2.5: half way back
    EXPECT_NEAR(at(0.75f), 0.0f, 1e-4f);  // 3.25: waiting at the start again
    EXPECT_NEAR(at(0.75f), 5.0f, 0.3f);   // 4.0: out again
    // The loop goes on as one tween and does not queue a new one for each pass.
    EXPECT_EQ(Tweener::of(engine).count(*obj), 1u);
}

TEST_F(TweenTest, RealTimeTweensRunAtTimeScaleZeroScaledOnesFreeze) {
    Object* other = engine.createObject("Other");
    Tween::moveTo(*obj, Vec3(1, 0, 0), {.duration = 0.5f, .realtime = true});
    Tween::moveTo(*other, Vec3(1, 0, 0), {.duration = 0.5f});
    // Frames still deliver their real length at scale 0, which is what carries the first tween to
    // its end while the other stays at its start.
    engine.time().setTimeScale(0);
    run(0.6f);
    EXPECT_TRUE(math::nearlyEqual(obj->transform().position(), Vec3(1, 0, 0)));
    EXPECT_EQ(other->transform().position(), Vec3(0));
    // The frozen tween was held and not dropped: once time flows again it needs its full half
    // second.
    engine.time().setTimeScale(1);
    run(0.6f);
    EXPECT_TRUE(math::nearlyEqual(other->transform().position(), Vec3(1, 0, 0)));
}

TEST_F(TweenTest, PunchJoltsAndReturnsToTheStart) {
    obj->transform().setLocalScale(Vec3(0.9f));
    Tween::punchScale(*obj, Vec3(0.25f, 0.25f, 0), {.duration = 0.5f, .onComplete = done(*hub)});
    float most = 0;
    // 29 frames stop one short of the 30 that the punch lasts, so each sample is taken while it is
    // still running.
    for (int i = 0; i < 29; ++i) {
        engine.frame(kFrame);
        Vec3 s = obj->transform().localScale();
        // The punch has no z part, so z must not move, while x and y receive the same jolt.
        EXPECT_FLOAT_EQ(s.z, 0.9f);
        EXPECT_FLOAT_EQ(s.x, s.y);
        most = std::max(most, std::abs(s.x - 0.9f));
    }
    EXPECT_GT(most, 0.15f);
    EXPECT_LE(most, 0.25f);
    run(0.1f);
    // It returns to the 0.9 it began at and not to a scale of 1.
    EXPECT_TRUE(math::nearlyEqual(obj->transform().localScale(), Vec3(0.9f)));
    EXPECT_EQ(listener->done, 1);
}

// The child has nothing to tint, so reaching the grandchild shows that the whole subtree is
// searched and not just direct children.
TEST_F(TweenTest, ColourReachesTheObjectAndItsChildrenFadeOnlyAlpha) {
    Object* child = engine.createObject("Child", obj);
    Object* grandchild = engine.createObject("Grandchild", child);
    auto* own = obj->addComponent<Tint>();
    auto* deep = grandchild->addComponent<Tint>();
    deep->color = Color(1, 0, 0, 1);

    Tween::colorTo(*obj, Color(0.5f, 0.5f, 0.5f, 1), {.duration = 0.2f});
    run(0.3f);
    EXPECT_EQ(own->color, Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(deep->color, Color(0.5f, 0.5f, 0.5f, 1));

    // Set back to red so that the two objects differ: the fade must keep each one's own colour and
    // change its alpha alone.
    deep->color = Color(1, 0, 0, 1);
    Tween::fadeTo(*obj, 0.25f, {.duration = 0.2f, .realtime = true});
    run(0.3f);
    EXPECT_EQ(own->color, Color(0.5f, 0.5f, 0.5f, 0.25f));
    EXPECT_EQ(deep->color, Color(1, 0, 0, 0.25f));
}

TEST_F(TweenTest, AudioTweensTheObjectsVolume) {
    auto* volume = obj->addComponent<Volume>();
    Tween::audioTo(*obj, 0, {.duration = 0.5f});
    // Waits while the first runs and then starts from the level reached, so the two make one dip
    // of 1 to 0 to 1.
    Tween::audioTo(*obj, 1, {.duration = 0.5f, .delay = 0.5f});  // the dip back up
    run(0.5f);
    EXPECT_LT(volume->level, 0.01f);
    run(0.6f);
    EXPECT_FLOAT_EQ(volume->level, 1.0f);
}

TEST_F(TweenTest, ValueToCallsTheMethodEveryFrameWithRisingValues) {
    auto* second = listenerOn(*hub);  // every component that has the method hears it
    Tween::valueTo(*obj, 0, 0.4f, {hub, "Callback"}, {.duration = 0.15f});
    run(0.3f);
    // 0.15 s is 9 frames; up to two more calls are allowed for rounding and for the first and last
    // value.
    ASSERT_GE(listener->values.size(), 9u);
    EXPECT_LE(listener->values.size(), 11u);
    EXPECT_GE(listener->values.front(), 0.0f);
    EXPECT_TRUE(std::is_sorted(listener->values.begin(), listener->values.end()));
    // A sorted list could still hold one repeated value; this asks for a real rise by the middle.
    EXPECT_LT(listener->values.front(), listener->values[listener->values.size() / 2]);
    EXPECT_FLOAT_EQ(listener->values.back(), 0.4f);
    EXPECT_EQ(second->values, listener->values);
}

// The tween would call the method on each of its frames, so one error line means that the failed
// lookup is reported a single time.
TEST_F(TweenTest, ValueToWithAMissingMethodReportsOnce) {
    LogCapture log;
    Tween::valueTo(*obj, 0, 1, {hub, "Nothere"}, {.duration = 0.5f});
    run(0.6f);
    EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                            [](const LogLine& l) {
                                return l.level == LogLevel::Error && l.text.find("method 'Nothere'") != std::string::npos;
                            }),
              1);
}

// Both listeners sit on the same object, and each gets one call although the frames run long past
// the end.
TEST_F(TweenTest, CompletionIsCalledOnceOnEveryComponentThatHasIt) {
    auto* second = listenerOn(*hub);
    Tween::moveTo(*obj, Vec3(1), {.duration = 0.2f, .onComplete = done(*hub)});
    run(1.0f);
    EXPECT_EQ(listener->done, 1);
    EXPECT_EQ(second->done, 1);
}

TEST_F(TweenTest, StopLeavesValuesWhereTheyAre) {
    Tween::moveTo(*obj, Vec3(10, 0, 0), {.duration = 1, .ease = Ease::Linear, .onComplete = done(*hub)});
    Tween::scaleTo(*obj, Vec3(3), {.duration = 1, .delay = 0.75f, .onComplete = done(*hub)});  // still waiting
    Tween::valueTo(*obj, 0, 1, {hub, "Callback"}, {.duration = 1});
    run(0.5f);
    // Must drop all three requests of the object: the running move, the scale still in its delay
    // and the value tween, which belongs to obj although it calls the hub.
    Tween::stop(*obj);
    Vec3 here = obj->transform().position();
    size_t calls = listener->values.size();
    EXPECT_NEAR(here.x, 5.0f, 0.2f);
    // Long enough for each of them to have ended if it were still alive, so unchanged values and
    // no completion prove the stop.
    run(1.5f);
    EXPECT_EQ(obj->transform().position(), here);
    EXPECT_EQ(obj->transform().localScale(), Vec3(1));
    EXPECT_EQ(listener->values.size(), calls);
    EXPECT_EQ(listener->done, 0);
    EXPECT_EQ(Tweener::of(engine).count(*obj), 0u);
}

// The stopped tween must not leave anything that cancels its successor or completes late: a single
// completion comes from the new one.
TEST_F(TweenTest, StopThenRestartRunsTheNewTweens) {
    Tween::scaleTo(*obj, Vec3(0.9f), {.duration = 0.3f, .onComplete = done(*hub)});
    run(0.1f);
    Tween::stop(*obj);
    obj->transform().setLocalScale(Vec3(1));
    Tween::scaleTo(*obj, Vec3(0.9f), {.duration = 0.3f, .onComplete = done(*hub)});
    run(0.5f);
    EXPECT_EQ(listener->done, 1);
    EXPECT_TRUE(math::nearlyEqual(obj->transform().localScale(), Vec3(0.9f)));
}

// Covers both ways of losing an object: obj is the target of the move and the receiver of the
// hub's value tween. Each tween must end without a completion or a log line, so the capture starts
// before the destroy.
TEST_F(TweenTest, DestroyedObjectsTweensEndSilently) {
    Tween::moveTo(*obj, Vec3(10, 0, 0), {.duration = 1, .onComplete = done(*hub)});
    listenerOn(*obj);
    Tween::valueTo(*hub, 0, 1, {obj, "Callback"}, {.duration = 1});  // its listener goes too
    run(0.2f);
    LogCapture log;
    engine.destroy(obj);
    run(1.5f);
    EXPECT_EQ(listener->done, 0);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(Tweener::of(engine).size(), 0u);
}

// The completion requests a tween while the tweener is still finishing another, so the set of
// tweens must be able to grow at that moment.
TEST_F(TweenTest, CompletionMayStartTheNextTween) {
    // Shrink, then punch from the completion: the chain a press effect uses.
    struct Chain : Component {
        void Next() { Tween::punchScale(object(), Vec3(0.25f, 0.25f, 0), {.duration = 0.5f}); }
    };
    TypeRegistry::instance().add<Chain>("TweenChain").method("Next", &Chain::Next);
    obj->addComponent<Chain>();
    Tween::scaleTo(*obj, Vec3(0.9f), {.duration = 0.3f, .ease = Ease::OutBack, .onComplete = {obj, "Next"}});
    // The shrink ends at 0.3 s, so this is 0.1 s into a punch of 0.5 s.
    run(0.4f);
    EXPECT_GT(std::abs(obj->transform().localScale().x - 0.9f), 0.01f);  // jolting
    run(0.6f);
    // The punch settles on 0.9, so its start was read after the shrink had set its final scale.
    EXPECT_TRUE(math::nearlyEqual(obj->transform().localScale(), Vec3(0.9f)));
    EXPECT_EQ(Tweener::of(engine).size(), 0u);
}

}  // namespace
}  // namespace ws
