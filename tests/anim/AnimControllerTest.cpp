/*
 * Steps a controller by hand through the states of character.json and checks the state, blended
 * pose, parameters and fired events after each step. Setting a parameter changes no state by
 * itself; the next advance looks at the transitions. That is why many tests call advance(0.0f): it
 * takes a transition that is due without moving the clip. Time is passed in by the caller, so the
 * expected weights and event counts can be worked out exactly.
 */
#include "engine/anim/AnimController.h"

#include <gtest/gtest.h>

#include "engine/anim/AnimControllerLoader.h"
#include "engine/core/Log.h"

namespace ws {
namespace {

std::vector<std::string> methods(const std::vector<FiredAnimEvent>& fired) {
    std::vector<std::string> out;
    for (const auto& e : fired) out.emplace_back(e.method);
    return out;
}

using Names = std::vector<std::string>;

class AnimControllerTest : public ::testing::Test {
protected:
    static std::shared_ptr<const AnimControllerDef> def() {
        // Loaded once and shared by the tests, which is possible because the definition is const;
        // what changes lives in the controller.
        static auto d = AnimControllerLoader::load(ANIM_TEST_CONTENT "/anim/character.json");
        return d;
    }
    // GoogleTest builds a new fixture for each test, so each starts in Idle with no parameters
    // set.
    AnimController anim{def()};

    // Idle -> Jump -> (end of jump) -> Fly.
    void flyNow() {
        anim.setBool("Jump", true);
        anim.setBool("Fly", true);
        // The zero step goes from Idle to Jump, the next second plays out the Jump clip and starts
        // the blend into Fly. Both bools stay true afterwards.
        anim.advance(0.0f);
        anim.advance(1.0f);
        anim.advance(1.0f);  // past the blend into Fly
        ASSERT_EQ(anim.stateName(), "Fly");
        ASSERT_FALSE(anim.inTransition());
    }
};

TEST_F(AnimControllerTest, StartsInTheInitialStateWithItsPose) {
    EXPECT_EQ(anim.stateName(), "Idle");
    EXPECT_EQ(anim.pose().weight("stand"), 1.0f);
    EXPECT_FALSE(anim.getBool("Jump"));
}

TEST_F(AnimControllerTest, BoolTransitionAndBlendedPose) {
    anim.advance(0.1f);
    EXPECT_EQ(anim.stateName(), "Idle");
    anim.setBool("Jump", true);
    anim.advance(0.1f);
    EXPECT_EQ(anim.stateName(), "Jump");
    // The clip weights are 1 for crouch and 3 for leap, so crouch is 1 / (1 + 3) = 0.25 and leap
    // 0.75.
    EXPECT_FLOAT_EQ(anim.pose().weight("crouch"), 0.25f);  // weights 1:3 scaled to sum 1
    EXPECT_FLOAT_EQ(anim.pose().weight("leap"), 0.75f);

    anim.setBool("Fly", true);
    anim.advance(1.0f);  // jump clip ends: into Fly with a 0.25 s blend
    // The name changes to the target as soon as the blend starts, although the pose shown is still
    // wholly the old one.
    EXPECT_EQ(anim.stateName(), "Fly");
    EXPECT_TRUE(anim.inTransition());
    EXPECT_FLOAT_EQ(anim.pose().weight("leap"), 0.75f);  // blend starts from the old pose

    anim.advance(0.125f);
    // 0.125 s of a 0.25 s blend is half way: glide has reached 0.5 and leap has dropped from 0.75
    // to 0.375.
    EXPECT_NEAR(anim.pose().weight("glide"), 0.5f, 1e-5);
    EXPECT_NEAR(anim.pose().weight("leap"), 0.375f, 1e-5);

    anim.advance(0.2f);
    EXPECT_FALSE(anim.inTransition());
    // By now 0.325 s have passed, more than the blend lasts, and the names of the old pose are
    // gone rather than kept at weight 0.
    EXPECT_EQ(anim.pose().weights().size(), 1u);
    EXPECT_FLOAT_EQ(anim.pose().weight("glide"), 1.0f);
}

TEST_F(AnimControllerTest, InterruptedBlendStartsFromTheShownPose) {
    flyNow();
    anim.setBool("Leftlean", true);
    anim.advance(0.0f);
    anim.advance(0.1f);  // halfway into the lean
    ASSERT_NEAR(anim.pose().weight("lean_left"), 0.5f, 1e-5);
    anim.setBool("Leftlean", false);
    anim.advance(0.0f);  // back to Fly, blending from the half-lean
    EXPECT_EQ(anim.stateName(), "Fly");
    // Starting from the full lean or from plain Fly would make the pose jump; the new blend starts
    // from the 0.5 on show.
    EXPECT_NEAR(anim.pose().weight("lean_left"), 0.5f, 1e-5);
    anim.advance(0.1f);
    // Half of the way back halves the lean from 0.5 to 0.25, and glide makes up the rest to 0.75.
    EXPECT_NEAR(anim.pose().weight("lean_left"), 0.25f, 1e-5);
    EXPECT_NEAR(anim.pose().weight("glide"), 0.75f, 1e-5);
}

TEST_F(AnimControllerTest, TriggerStaysSetUntilATransitionConsumesIt) {
    anim.setTrigger("Stunt1");  // only Fly leads to the stunt
    anim.advance(0.1f);
    EXPECT_EQ(anim.stateName(), "Idle");
    EXPECT_TRUE(anim.isTriggerSet("Stunt1"));

    anim.setBool("Jump", true);
    anim.setBool("Fly", true);
    anim.advance(0.0f);
    anim.advance(1.0f);
    ASSERT_EQ(anim.stateName(), "Fly");
    EXPECT_TRUE(anim.isTriggerSet("Stunt1"));
    // The step that entered Fly did not go on into the stunt, though the trigger was set. It takes
    // another advance, and that one consumes the trigger.
    anim.advance(0.0f);
    EXPECT_EQ(anim.stateName(), "Stunt1");
    EXPECT_FALSE(anim.isTriggerSet("Stunt1"));
    anim.advance(0.1f);
    EXPECT_EQ(anim.stateName(), "Stunt1");

    anim.setTrigger("Stunt1");
    anim.resetTrigger("Stunt1");
    anim.advance(2.0f);  // stunt over, back to Fly; the reset trigger starts nothing
    anim.advance(0.0f);
    EXPECT_EQ(anim.stateName(), "Fly");
}

TEST_F(AnimControllerTest, AnyStateTransitionDoesNotRestartItself) {
    anim.setTrigger("Parachute");
    anim.advance(0.1f);
    EXPECT_EQ(anim.stateName(), "Chute");
    EXPECT_FALSE(anim.isTriggerSet("Parachute"));
    anim.setBool("Fly", true);  // keep Chute from ending into Idle
    anim.setTrigger("Parachute");
    anim.advance(0.5f);
    anim.advance(0.5f);
    EXPECT_EQ(anim.stateName(), "Chute");
    // Only the two half-second steps count; the 0.1 s step that entered Chute is not carried into
    // the new state.
    EXPECT_FLOAT_EQ(anim.stateTime(), 1.0f);      // not restarted
    EXPECT_TRUE(anim.isTriggerSet("Parachute"));  // and not consumed
}

TEST_F(AnimControllerTest, LoopingClipFiresItsEventOncePerLoop) {
    struct Step {
        float dt;
        size_t events;
    };
    // Idle: 2 s loop, event at 0.5 s.
    const Step steps[] = {{0.4f, 0}, {0.1f, 1}, {0.1f, 0}, {1.4f, 0}, {0.6f, 1}, {4.0f, 2}};
    float t = 0;
    for (const Step& s : steps) {
        t += s.dt;
        auto fired = anim.advance(s.dt);
        EXPECT_EQ(fired.size(), s.events) << "advancing to " << t;
        for (const auto& e : fired) {
            EXPECT_EQ(e.method, "Breathe");
            EXPECT_EQ(e.state, "Idle");
        }
    }
    EXPECT_NEAR(anim.normalizedTime(), t / 2.0f, 1e-5);  // loops count in the whole part
}

TEST_F(AnimControllerTest, OneShotClipFiresStartAndEndEventsOnce) {
    anim.setBool("Jump", true);
    anim.advance(0.0f);
    ASSERT_EQ(anim.stateName(), "Jump");
    // The event at time 0 comes with the first advance after the state was entered, even one of
    // zero length.
    EXPECT_EQ(methods(anim.advance(0.0f)), Names{"Pushoff"});
    EXPECT_EQ(methods(anim.advance(0.5f)), Names{});
    // The step runs far past the 1 s clip, yet the end event fires once and the time stays at the
    // end.
    EXPECT_EQ(methods(anim.advance(3.0f)), Names{"Makeidlenow"});
    EXPECT_EQ(methods(anim.advance(1.0f)), Names{});
    EXPECT_FLOAT_EQ(anim.normalizedTime(), 1.0f);
}

TEST_F(AnimControllerTest, AtEndOnAOneShotClipWaitsAtTheEndForItsConditions) {
    anim.setBool("Jump", true);
    anim.advance(0.0f);
    anim.advance(5.0f);
    EXPECT_EQ(anim.stateName(), "Jump");  // Fly is false: held at the end
    anim.setBool("Fly", true);
    anim.advance(0.01f);
    EXPECT_EQ(anim.stateName(), "Fly");
}

TEST_F(AnimControllerTest, AtEndOnALoopingClipOnlyAtALoopBoundary) {
    anim.setTrigger("Parachute");
    anim.setBool("Fly", true);
    anim.advance(0.0f);
    ASSERT_EQ(anim.stateName(), "Chute");  // 3 s loop; leaves at a loop end once Fly is false
    // Passes the loop end at 3 s while Fly is still true, so that chance to leave is lost.
    // Clearing Fly at 3.5 s does not help at 4.5 s, in mid-loop; the step to 6.1 s passes the next
    // loop end at 6 s and leaves.
    anim.advance(3.5f);
    EXPECT_EQ(anim.stateName(), "Chute");
    anim.setBool("Fly", false);
    anim.advance(1.0f);
    EXPECT_EQ(anim.stateName(), "Chute");  // mid-loop
    anim.advance(1.6f);
    EXPECT_EQ(anim.stateName(), "Idle");
}

TEST_F(AnimControllerTest, DisabledControllerNeitherMovesNorFires) {
    anim.setEnabled(false);
    anim.setBool("Jump", true);
    EXPECT_TRUE(anim.getBool("Jump"));  // parameters still work
    EXPECT_TRUE(anim.advance(1.0f).empty());
    EXPECT_EQ(anim.stateName(), "Idle");
    EXPECT_EQ(anim.stateTime(), 0.0f);

    anim.setEnabled(true);
    // Jump was set while the controller was off, and the value still counts once it is on again.
    anim.advance(0.0f);
    EXPECT_EQ(anim.stateName(), "Jump");
}

TEST_F(AnimControllerTest, UnknownOrWrongKindParameterIsReportedOnce) {
    LogCapture log;
    anim.setBool("Flyy", true);
    anim.setBool("Flyy", true);
    // Reading the unknown name gives false and adds no further line to the one that setBool
    // logged.
    EXPECT_FALSE(anim.getBool("Flyy"));
    anim.setBool("Parachute", true);  // a trigger, not a bool
    anim.setTrigger("Fly");           // a bool, not a trigger
    const std::string file = ANIM_TEST_CONTENT "/anim/character.json";
    EXPECT_EQ(log.count("anim controller " + file + ": no bool parameter \"Flyy\""), 1);
    EXPECT_EQ(log.count("anim controller " + file + ": no bool parameter \"Parachute\""), 1);
    EXPECT_EQ(log.count("anim controller " + file + ": no trigger parameter \"Fly\""), 1);
    // The call of the wrong kind was dropped, so it neither set the trigger nor starts a
    // transition below.
    EXPECT_FALSE(anim.isTriggerSet("Parachute"));
    anim.advance(0.0f);
    EXPECT_EQ(anim.stateName(), "Idle");
}

}  // namespace
}  // namespace ws
