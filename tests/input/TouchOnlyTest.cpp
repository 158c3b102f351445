// The phone's profile: the mouse reaches the game as a finger, keys not at all.
#include <gtest/gtest.h>

#include "engine/input/Input.h"

namespace ws {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// With touch-only set before any event, the primary button becomes a touch with the id
// kMouseFinger. Press, drag and release map to Began, Moved and Ended, one frame each here, while
// the pointer queries stay false.
TEST(TouchOnly, TheMouseBecomesOneFingerThroughPressDragAndRelease) {
    Input in;
    in.setTouchOnly(true);
    in.push(PointerMoveEvent{{5, 5}});  // hovering touches nothing
    in.beginFrame(kFrame);
    EXPECT_TRUE(in.touches().empty());

    in.push(PointerButtonEvent{PointerButton::Primary, true, glm::vec2(100, 200)});
    in.beginFrame(kFrame);
    ASSERT_EQ(in.touches().size(), 1u);
    EXPECT_EQ(in.touches()[0].id, Input::kMouseFinger);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(in.touches()[0].position, glm::vec2(100, 200));
    EXPECT_FALSE(in.pointerHeld(PointerButton::Primary)) << "the game sees no mouse button";

    // The delta runs from the press at (100, 200) to (130, 210), which is (30, 10).
    in.push(PointerMoveEvent{{130, 210}});
    in.beginFrame(kFrame);
    ASSERT_EQ(in.touches().size(), 1u);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Moved);
    EXPECT_EQ(in.touches()[0].delta, glm::vec2(30, 10));

    // This release has no position, so the finger has to end at the last one known, (130, 210).
    in.push(PointerButtonEvent{PointerButton::Primary, false, std::nullopt});
    in.beginFrame(kFrame);
    ASSERT_EQ(in.touches().size(), 1u);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Ended);
    EXPECT_EQ(in.touches()[0].position, glm::vec2(130, 210)) << "a release without a position ends where the finger was";
    in.beginFrame(kFrame);
    EXPECT_TRUE(in.touches().empty());
}

TEST(TouchOnly, KeysScriptedAxesClicksAndOtherButtonsAreDropped) {
    Input in;
    in.setTouchOnly(true);
    in.push(KeyEvent{"B", true});
    in.push(AxisOverrideEvent{"Horizontal", 1.0f});
    in.push(PointerButtonEvent{PointerButton::Secondary, true, glm::vec2(1, 1)});
    // All four events land in one frame. A touch count of 1 shows that the real finger passed and
    // that the secondary button did not turn into a second one.
    in.push(TouchEvent{3, TouchPhase::Began, {10, 10}});
    in.beginFrame(kFrame);
    EXPECT_FALSE(in.keyHeld("B"));
    EXPECT_EQ(in.axis("Horizontal"), 0.0f);
    ASSERT_EQ(in.touches().size(), 1u);
    EXPECT_EQ(in.touches()[0].id, 3) << "real fingers pass unchanged";
}

TEST(TouchOnly, AScriptsPointerPlaysAsAFinger) {
    Input in;
    in.setTouchOnly(true);
    // Both entries are due at time 0, so the first beginFrame() plays them. They go through the
    // same filter as pushed events: the press becomes a finger at (40, 50) and the key is dropped.
    in.setScript(InputScript::parse("{\"t\": 0, \"pointer\": \"press\", \"x\": 40, \"y\": 50}\n"
                                    "{\"t\": 0, \"key\": \"Space\", \"down\": true}\n",
                                    "phone.jsonl"));
    in.beginFrame(kFrame);
    ASSERT_EQ(in.touches().size(), 1u);
    EXPECT_EQ(in.touches()[0].position, glm::vec2(40, 50));
    EXPECT_FALSE(in.keyHeld("Space"));
}

}  // namespace
}  // namespace ws
