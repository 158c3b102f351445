/*
 * Drives an Input the way a frame loop does and checks what a game reads back. The usual path is
 * push() for raw events, beginFrame() with the frame's length in seconds to apply them, then
 * queries for keys, axes, pointer, touches and buttons. Down and up edges last one frame, so the
 * order of pushes and beginFrame() calls is what most tests vary. When a press and its release
 * arrive together, the release is put off to the next beginFrame(), and several tests rest on that
 * rule. Key name lookup, log messages and the last used device are checked as well.
 */
#include "engine/input/Input.h"

#include <cctype>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/input/KeyNames.h"

namespace ws {
namespace {

// Seconds per frame for tests where the length does not matter. Axis ramp tests pass their own
// lengths, since a keyboard axis moves by rate times frame length.
constexpr double kFrame = 0.02;

TEST(Input, KeyDownHeldUpEachSeenInTheirOwnFrame) {
    Input in;
    in.push(KeyEvent{"B", true});
    in.beginFrame(kFrame);
    EXPECT_TRUE(in.keyDown("B"));
    EXPECT_TRUE(in.keyHeld("B"));
    EXPECT_FALSE(in.keyUp("B"));

    in.push(KeyEvent{"B", true});  // a repeat while held is no new press
    in.beginFrame(kFrame);
    EXPECT_FALSE(in.keyDown("B"));
    EXPECT_TRUE(in.keyHeld("B"));

    in.push(KeyEvent{"B", false});
    in.beginFrame(kFrame);
    EXPECT_TRUE(in.keyUp("B"));
    EXPECT_FALSE(in.keyHeld("B"));

    // No event is pushed here: beginFrame() alone must end the up edge, or a release would be read
    // again in later frames.
    in.beginFrame(kFrame);
    EXPECT_FALSE(in.keyUp("B"));
}

// Applied together, the press and release would leave the key up and the tap unseen. Input applies
// the press and keeps the release for the following frame, for that key alone.
TEST(Input, TapWithinOneFrameIsStillSeenDownThenUp) {
    Input in;
    in.push(KeyEvent{"Space", true});
    in.push(KeyEvent{"Space", false});
    in.push(KeyEvent{"B", true});  // other keys are not held back
    in.beginFrame(kFrame);
    EXPECT_TRUE(in.keyDown("Space"));
    EXPECT_TRUE(in.keyHeld("Space"));
    EXPECT_FALSE(in.keyUp("Space"));
    EXPECT_TRUE(in.keyDown("B"));
    // Nothing new was pushed. This call delivers the release of Space that was kept back.
    in.beginFrame(kFrame);
    EXPECT_FALSE(in.keyDown("Space"));
    EXPECT_TRUE(in.keyUp("Space"));
}

// Frames as a frame loop runs them: `steps` physics steps, each ending with endStep().
TEST(Input, AStepSeesEachPressOnceWhateverStepsItsFramesRun) {
    Input in;
    // Runs one frame of the given number of steps and returns how many of them saw the press, so 1
    // means seen once and 0 means not at all.
    auto frame = [&](int steps) {
        in.beginFrame(kFrame);
        int seen = 0;
        for (int i = 0; i < steps; ++i) {
            seen += in.stepKeyDown("B") ? 1 : 0;
            // endStep() must follow the read: it marks the press as seen, so the frame's next step
            // gets false.
            in.endStep();
        }
        return seen;
    };
    in.push(KeyEvent{"B", true});
    EXPECT_EQ(frame(2), 1);  // not again in the frame's second step
    in.push(KeyEvent{"B", false});
    EXPECT_EQ(frame(1), 0);  // a release is no press

    in.push(KeyEvent{"B", true});
    EXPECT_EQ(frame(0), 0);  // a frame with no step keeps the press...
    in.push(KeyEvent{"B", false});
    EXPECT_EQ(frame(0), 0);
    EXPECT_EQ(frame(1), 1);  // ...for the next step, after the key is up again
    EXPECT_EQ(frame(1), 0);
    EXPECT_FALSE(in.stepKeyDown("Nosuchkey"));
}

// Events and queries may spell a key in different case and still mean the same key. The modifier
// flags come from the held keys, so ctrl stays false here.
TEST(Input, KeyNamesFollowSdlAndIgnoreCase) {
    Input in;
    in.push(KeyEvent{"left shift", true});
    in.push(KeyEvent{"Left Alt", true});
    in.beginFrame(kFrame);
    EXPECT_TRUE(in.keyHeld("Left Shift"));
    EXPECT_TRUE(in.modifiers().shift);
    EXPECT_TRUE(in.modifiers().alt);
    EXPECT_FALSE(in.modifiers().ctrl);
}

// Every name is found at its own index whatever its case; near misses are not.
TEST(Input, EveryKeyNameIsFoundAndNoOther) {
    for (int i = 0; i < KeyNames::count(); ++i) {
        std::string name(KeyNames::name(i)), upper = name, lower = name;
        // std::toupper is undefined for negative values other than EOF, hence the cast to unsigned
        // char first.
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(KeyNames::find(name), i) << name;
        EXPECT_EQ(KeyNames::find(upper), i) << upper;
        EXPECT_EQ(KeyNames::find(lower), i) << lower;
    }
    // The misses include doubled and trailing spaces, so find() has to match the whole name
    // without trimming or collapsing blanks.
    for (std::string_view miss : {"", " ", "Spacebar", "Left  Shift", "Keypad 10", "F13", "AC Backs", "Left Shift "})
        EXPECT_EQ(KeyNames::find(miss), std::nullopt) << '"' << miss << '"';
}

TEST(Input, UnknownKeyQueryReadsFalseAndIsReportedOnce) {
    LogCapture log;
    Input in;
    in.beginFrame(kFrame);
    EXPECT_FALSE(in.keyDown("Spacebar"));
    EXPECT_FALSE(in.keyHeld("Spacebar"));
    // Two different queries used the same bad name, yet one message is logged. A game that asks in
    // every frame would otherwise flood the log.
    EXPECT_EQ(log.count("input: unknown key \"Spacebar\""), 1);
    EXPECT_EQ(in.axis("Horizontl"), 0.0f);
    EXPECT_TRUE(log.contains(LogLevel::Error, "unknown axis \"Horizontl\""));
}

TEST(Input, KeyboardAxisRampsAtThreePerSecondAndBack) {
    Input in;
    in.push(KeyEvent{"Right", true});
    in.beginFrame(0.1);
    EXPECT_NEAR(in.axis("Horizontal"), 0.3f, 1e-5);
    in.beginFrame(0.1);
    EXPECT_NEAR(in.axis("Horizontal"), 0.6f, 1e-5);
    // 0.5 s would add 1.5 and reach 2.1, so the cap at 1.0 is what is tested.
    in.beginFrame(0.5);
    EXPECT_FLOAT_EQ(in.axis("Horizontal"), 1.0f);  // capped at the target
    in.push(KeyEvent{"Right", false});
    in.beginFrame(0.1);
    EXPECT_NEAR(in.axis("Horizontal"), 0.7f, 1e-5);  // released: back toward 0 at the same rate
}

TEST(Input, KeyboardAxisSnapsToZeroWhenReversed) {
    Input in;
    in.push(KeyEvent{"D", true});
    in.beginFrame(0.2);
    ASSERT_NEAR(in.axis("Horizontal"), 0.6f, 1e-5);
    in.push(KeyEvent{"D", false});
    in.push(KeyEvent{"A", true});
    // Reversing first drops the 0.6 to 0, then ramps 0.1 s at 3 per second to -0.3. Without the
    // drop the axis would read 0.3 and still point the old way.
    in.beginFrame(0.1);
    EXPECT_NEAR(in.axis("Horizontal"), -0.3f, 1e-5);  // from 0, not from 0.6
}

// Left and Right together give a target of 0, so the horizontal axis does not start to ramp and
// can be compared exactly.
TEST(Input, OppositeKeysCancelAndVerticalUsesWS) {
    Input in;
    in.push(KeyEvent{"W", true});
    in.push(KeyEvent{"Left", true});
    in.push(KeyEvent{"Right", true});
    in.beginFrame(0.1);
    EXPECT_NEAR(in.axis("Vertical"), 0.3f, 1e-5);
    EXPECT_EQ(in.axis("Horizontal"), 0.0f);
}

TEST(Input, StickPassesThroughOutsideTheDeadZone) {
    struct Case {
        float stick;
        float expected;
    };
    // Vertical gets the negated value, so each case checks both signs. Values inside the dead zone
    // read 0; those outside come through unscaled, so 0.5 stays 0.5. A new Input per case keeps
    // one stick position from leaking into the next.
    for (Case c : {Case{0.05f, 0.0f}, Case{-0.09f, 0.0f}, Case{0.5f, 0.5f}, Case{-1.0f, -1.0f}}) {
        Input in;
        in.push(GamepadStickEvent{{c.stick, -c.stick}});
        in.beginFrame(kFrame);
        EXPECT_FLOAT_EQ(in.axis("Horizontal"), c.expected) << c.stick;
        EXPECT_FLOAT_EQ(in.axis("Vertical"), -c.expected) << c.stick;
    }
}

// The larger magnitude wins, not the larger value: keys at -0.3 beat a stick at 0.2.
TEST(Input, StrongerOfStickAndKeysWins) {
    Input in;
    in.push(GamepadStickEvent{{0.2f, 0.0f}});
    in.push(KeyEvent{"Left", true});
    in.beginFrame(0.1);  // keys at -0.3
    EXPECT_NEAR(in.axis("Horizontal"), -0.3f, 1e-5);
    in.push(GamepadStickEvent{{0.9f, 0.0f}});
    // A frame of zero length takes in the new stick value but leaves the keys at -0.3, so 0.9 wins
    // without any ramp.
    in.beginFrame(0.0);
    EXPECT_FLOAT_EQ(in.axis("Horizontal"), 0.9f);
}

TEST(Input, OverrideHoldsUntilTheNextOne) {
    Input in;
    in.push(AxisOverrideEvent{"Horizontal", -1.0f});
    // Without the override this key would ramp the axis upward by 0.06 a frame. The override is
    // pushed once and still hides the key in all five frames.
    in.push(KeyEvent{"Right", true});
    for (int i = 0; i < 5; ++i) {
        in.beginFrame(kFrame);
        EXPECT_EQ(in.axis("Horizontal"), -1.0f);
    }
    in.push(AxisOverrideEvent{"Horizontal", 0.25f});
    in.beginFrame(kFrame);
    EXPECT_EQ(in.axis("Horizontal"), 0.25f);
}

TEST(Input, PointerAxesAreScaledDeltasPerFrame) {
    Input in;
    // This first position is the start from which the next frame's delta is measured.
    in.push(PointerMoveEvent{{100, 100}});
    in.beginFrame(kFrame);
    // Moves within a frame add up: from (100, 100) through (110, 95) to (130, 90) is (30, -10).
    // The axes read a tenth of that, 3 and -1, and a scroll of 2 reads 0.2.
    in.push(PointerMoveEvent{{110, 95}});
    in.push(PointerMoveEvent{{130, 90}});
    in.push(ScrollEvent{2});
    in.beginFrame(kFrame);
    EXPECT_EQ(in.pointerDelta(), glm::vec2(30, -10));
    EXPECT_FLOAT_EQ(in.axis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(in.axis("Mouse Y"), -1.0f);
    EXPECT_FLOAT_EQ(in.axis("Mouse ScrollWheel"), 0.2f);
    // With no new events the deltas fall back to 0 and do not carry over.
    in.beginFrame(kFrame);
    EXPECT_EQ(in.axis("Mouse X"), 0.0f);
    EXPECT_EQ(in.axis("Mouse ScrollWheel"), 0.0f);
}

TEST(Input, PointerPressIsSeenWhereItHappened) {
    Input in;
    // Press, drag and release all arrive before one frame: the press is read
    // at its own position, the rest waits for the next frame.
    in.push(PointerButtonEvent{PointerButton::Primary, true, glm::vec2(10, 20)});
    in.push(PointerMoveEvent{{40, 60}});
    in.push(PointerButtonEvent{PointerButton::Primary, false, glm::vec2(40, 60)});
    in.beginFrame(kFrame);
    EXPECT_TRUE(in.pointerDown(PointerButton::Primary));
    EXPECT_EQ(in.pointerPosition(), glm::vec2(10, 20));
    EXPECT_EQ(in.pointerDelta(), glm::vec2(0));  // landing somewhere is no motion
    // The waiting move and release are applied now: from (10, 20) to (40, 60) is a delta of (30,
    // 40), and the release is seen at the end of the drag.
    in.beginFrame(kFrame);
    EXPECT_FALSE(in.pointerDown(PointerButton::Primary));
    EXPECT_TRUE(in.pointerUp(PointerButton::Primary));
    EXPECT_FALSE(in.pointerHeld(PointerButton::Primary));
    EXPECT_EQ(in.pointerDelta(), glm::vec2(30, 40));
    EXPECT_EQ(in.pointerPosition(), glm::vec2(40, 60));
    in.beginFrame(kFrame);
    EXPECT_FALSE(in.pointerUp(PointerButton::Primary));
}

TEST(Input, TouchPhasesAndDeltas) {
    Input in;
    in.push(TouchEvent{7, TouchPhase::Began, {100, 100}});
    in.beginFrame(kFrame);
    ASSERT_EQ(in.touches().size(), 1u);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Began);

    // A finger that sends no event in a frame is still listed, with its phase changed to
    // Stationary.
    in.beginFrame(kFrame);
    EXPECT_EQ(in.touch(7)->phase, TouchPhase::Stationary);

    // Two moves in one frame are merged into one delta, measured from the last frame's position:
    // (100, 100) to (110, 90) is (10, -10).
    in.push(TouchEvent{7, TouchPhase::Moved, {105, 100}});
    in.push(TouchEvent{7, TouchPhase::Moved, {110, 90}});
    in.beginFrame(kFrame);
    EXPECT_EQ(in.touch(7)->phase, TouchPhase::Moved);
    EXPECT_EQ(in.touch(7)->delta, glm::vec2(10, -10));

    in.push(TouchEvent{7, TouchPhase::Ended, {110, 90}});
    in.beginFrame(kFrame);
    EXPECT_EQ(in.touch(7)->phase, TouchPhase::Ended);
    // An ended touch stays listed for the one frame that reports Ended and is dropped by the next
    // beginFrame().
    in.beginFrame(kFrame);
    EXPECT_TRUE(in.touches().empty());
}

TEST(Input, QuickTouchBeganAndEndedInOneFrameSpansTwoFrames) {
    Input in;
    in.push(TouchEvent{1, TouchPhase::Began, {5, 5}});
    in.push(TouchEvent{1, TouchPhase::Ended, {5, 5}});
    in.beginFrame(kFrame);
    // touch() returns a pointer, so this check stops the test before a null one is dereferenced.
    ASSERT_NE(in.touch(1), nullptr);
    EXPECT_EQ(in.touch(1)->phase, TouchPhase::Began);
    in.beginFrame(kFrame);
    EXPECT_EQ(in.touch(1)->phase, TouchPhase::Ended);
}

// Gamepad buttons have the same one-frame down and up edges as keys, and a button that sent no
// event reads as not held.
TEST(Input, GamepadButtons) {
    Input in;
    in.push(GamepadButtonEvent{GamepadButton::Start, true});
    in.beginFrame(kFrame);
    EXPECT_TRUE(in.buttonDown(GamepadButton::Start));
    EXPECT_FALSE(in.buttonHeld(GamepadButton::A));
    in.push(GamepadButtonEvent{GamepadButton::Start, false});
    in.beginFrame(kFrame);
    EXPECT_TRUE(in.buttonUp(GamepadButton::Start));
}

// One FocusLostEvent stands in for the releases that may not arrive once the window has lost
// focus. Keys, pointer and gamepad buttons report up, while a touch ends as Canceled, not Ended,
// so a game can tell it from a finished tap. Space follows the rule for a press and release in one
// frame.
TEST(Input, FocusLossReleasesEverythingHeld) {
    Input in;
    in.push(KeyEvent{"Right", true});
    in.push(PointerButtonEvent{PointerButton::Primary, true, glm::vec2(1, 1)});
    in.push(GamepadButtonEvent{GamepadButton::A, true});
    in.push(TouchEvent{3, TouchPhase::Began, {1, 1}});
    in.beginFrame(kFrame);
    in.push(KeyEvent{"Space", true});  // went down in the same frame focus was lost
    in.push(FocusLostEvent{});
    in.beginFrame(kFrame);
    EXPECT_TRUE(in.keyUp("Right"));
    EXPECT_TRUE(in.pointerUp(PointerButton::Primary));
    EXPECT_TRUE(in.buttonUp(GamepadButton::A));
    EXPECT_EQ(in.touch(3)->phase, TouchPhase::Canceled);
    EXPECT_TRUE(in.keyDown("Space"));  // its press is still seen...
    in.beginFrame(kFrame);
    EXPECT_TRUE(in.keyUp("Space"));  // ...and it is released a frame later
    EXPECT_FALSE(in.keyHeld("Space"));
}

TEST(Input, ClicksGoToTheRegisteredHandler) {
    LogCapture log;
    Input in;
    // The second field says where the click came from and is put in front of the error message.
    // With no handler set, a click is reported as an error and not dropped silently.
    in.push(ClickEvent{"Canvas/Play", "s.jsonl:3"});
    in.beginFrame(kFrame);
    EXPECT_TRUE(log.contains(LogLevel::Error, "s.jsonl:3: click on \"Canvas/Play\""));

    std::vector<std::string> clicked;
    // The handler returns whether the path was found. False makes Input log the error with the
    // click's origin.
    in.setClickHandler([&](std::string_view path) {
        clicked.emplace_back(path);
        return path == "Canvas/Play";
    });
    in.push(ClickEvent{"Canvas/Play", ""});
    in.push(ClickEvent{"Canvas/Nope", "s.jsonl:9"});
    // Clears the first click's error, which also names Canvas/Play and would spoil the count of 0
    // below.
    log.clear();
    in.beginFrame(kFrame);
    EXPECT_EQ(clicked, (std::vector<std::string>{"Canvas/Play", "Canvas/Nope"}));
    EXPECT_TRUE(log.contains(LogLevel::Error, "s.jsonl:9: click on \"Canvas/Nope\": no such UI element"));
    EXPECT_EQ(log.count("Canvas/Play"), 0);
}

}  // namespace
}  // namespace ws

namespace ws {
namespace {

TEST(Input, LastDeviceFollowsTheControlUsedLast) {
    Input in;
    EXPECT_EQ(in.lastDevice(), InputDevice::Keyboard);  // a desktop's default
    // The steps run in order on one Input, so an expected device can depend on the rows before it:
    // the unknown key expects Pointer because the button press above it set that.
    struct Step {
        InputEvent event;
        InputDevice expected;
    };
    const Step steps[] = {
        {GamepadButtonEvent{GamepadButton::A, true}, InputDevice::Gamepad},
        {GamepadButtonEvent{GamepadButton::A, false}, InputDevice::Gamepad},
        {KeyEvent{"Left", true}, InputDevice::Keyboard},
        {KeyEvent{"Left", false}, InputDevice::Keyboard},
        {GamepadStickEvent{{0.05f, 0.0f}}, InputDevice::Keyboard},  // a resting stick's drift
        {GamepadStickEvent{{0.6f, 0.0f}}, InputDevice::Gamepad},
        {PointerButtonEvent{PointerButton::Primary, true, glm::vec2(10.0f)}, InputDevice::Pointer},
        {KeyEvent{"NoSuchKey", true}, InputDevice::Pointer},  // unknown keys change nothing
        {KeyEvent{"B", true}, InputDevice::Keyboard},
        {TouchEvent{1, TouchPhase::Began, {5.0f, 5.0f}}, InputDevice::Pointer},
    };
    for (const Step& s : steps) {
        in.push(s.event);
        in.beginFrame(kFrame);
        // The number printed on failure is the index of the event's type, not the row in the
        // table.
        EXPECT_EQ(in.lastDevice(), s.expected) << "after event " << s.event.index();
    }
}

}  // namespace
}  // namespace ws
