/*
 * Checks that a script of timed JSON lines drives Input as live devices would, and that faulty
 * scripts are refused with file and line. A test parses the text, gives it to an Input and
 * advances the clock in fixed frames, reading the state after each. An event is applied in the
 * first frame whose clock reaches its time, and times must not go back from one line to the next.
 * The last two tests deal with parsing and loading alone and need no frames.
 */
#include "engine/input/InputScript.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/input/Input.h"

namespace ws {
namespace {

// A script time of 0.5 is reached by frame 30 and 0.1 by frame 6.
constexpr double kFrame = 1.0 / 60.0;

// Runs frames of 1/60 s until the input clock reaches `t`.
void runUntil(Input& in, double t) {
    while (in.time() + kFrame <= t + 1e-9) in.beginFrame(kFrame);
}

TEST(InputScript, DrivesKeysDownForExactlyOneFrame) {
    Input in;
    // The text starts with an empty line and a comment, both of which the parser passes over.
    in.setScript(InputScript::parse(R"(
# boost, then hold space
{"t": 0.5, "key": "B", "down": true}
{"t": 0.6, "key": "B", "down": false}
)", "keys.jsonl"));
    int downFrames = 0, heldFrames = 0, upFrames = 0;
    double downAt = -1;
    while (in.time() < 1.0) {
        in.beginFrame(kFrame);
        if (in.keyDown("B")) {
            ++downFrames;
            downAt = in.time();
        }
        // Counts the frame of the press but not that of the release, so 0.1 s at 60 frames a
        // second gives 6.
        heldFrames += in.keyHeld("B") ? 1 : 0;
        upFrames += in.keyUp("B") ? 1 : 0;
    }
    EXPECT_EQ(downFrames, 1);
    EXPECT_EQ(upFrames, 1);
    EXPECT_NEAR(downAt, 0.5, 1e-6);  // fed at the frame whose clock reaches 0.5, not later
    EXPECT_EQ(heldFrames, 6);        // 0.5 up to (not including) 0.6
    EXPECT_TRUE(in.scriptFinished());
}

TEST(InputScript, AxisLinesHoldTheirValue) {
    Input in;
    in.setScript(InputScript::parse(
        "{\"t\": 0.1, \"axis\": \"Horizontal\", \"value\": -1}\n"
        "{\"t\": 0.5, \"axis\": \"Horizontal\", \"value\": 0.5}\n",
        "axes.jsonl"));
    // runUntil() allows a tiny slack, so rounding in the summed frame times does not leave out the
    // frame that should reach 0.1.
    runUntil(in, 0.1);
    EXPECT_EQ(in.axis("Horizontal"), -1.0f);
    runUntil(in, 0.45);
    // No line falls between 0.1 and 0.5, so the value has to hold by itself.
    EXPECT_EQ(in.axis("Horizontal"), -1.0f);
    runUntil(in, 0.5);
    EXPECT_EQ(in.axis("Horizontal"), 0.5f);
    // A scripted value affects only the axis it names.
    EXPECT_EQ(in.axis("Vertical"), 0.0f);
}

TEST(InputScript, KeyDrivenAxisRampsAndSnaps) {
    Input in;
    in.setScript(InputScript::parse(
        "{\"t\": 0, \"key\": \"Right\", \"down\": true}\n"
        "{\"t\": 0.2, \"key\": \"Right\", \"down\": false}\n"
        "{\"t\": 0.2, \"key\": \"Left\", \"down\": true}\n",
        "ramp.jsonl"));
    // The press at time 0 counts for this whole frame: 0.1 s gives 0.3, a ramp of 3 per second.
    in.beginFrame(0.1);
    EXPECT_NEAR(in.axis("Horizontal"), 0.3f, 1e-5);
    // The clock reaches 0.2 here, so the release of Right and the press of Left arrive in the same
    // frame. Without the snap the axis would only fall from 0.3 to 0.
    in.beginFrame(0.1);
    EXPECT_NEAR(in.axis("Horizontal"), -0.3f, 1e-5);  // reversed: snapped to 0 then ramped
}

TEST(InputScript, PointerPressDragRelease) {
    Input in;
    in.setScript(InputScript::parse(
        "{\"t\": 0.1, \"pointer\": \"press\", \"x\": 160, \"y\": 200}\n"
        "{\"t\": 0.2, \"pointer\": \"drag\", \"x\": 180, \"y\": 190}\n"
        "{\"t\": 0.3, \"pointer\": \"release\"}\n",
        "pointer.jsonl"));
    runUntil(in, 0.1);
    EXPECT_TRUE(in.pointerDown(PointerButton::Primary));
    EXPECT_EQ(in.pointerPosition(), glm::vec2(160, 200));
    runUntil(in, 0.2);
    EXPECT_TRUE(in.pointerHeld(PointerButton::Primary));
    // The difference from the press position: 180 - 160 and 190 - 200.
    EXPECT_EQ(in.pointerDelta(), glm::vec2(20, -10));
    // The axis is the 20 pixel movement scaled by 0.1.
    EXPECT_FLOAT_EQ(in.axis("Mouse X"), 2.0f);
    runUntil(in, 0.3);
    // The release line gives no coordinates, so the pointer must keep the position of the drag.
    EXPECT_TRUE(in.pointerUp(PointerButton::Primary));
    EXPECT_EQ(in.pointerPosition(), glm::vec2(180, 190));  // released where it was
}

TEST(InputScript, ClickReachesTheUiHandler) {
    Input in;
    std::string clicked;
    in.setClickHandler([&](std::string_view p) {
        // The assignment copies the characters, so the check does not depend on how long the view
        // stays valid.
        clicked = p;
        return true;
    });
    in.setScript(InputScript::parse(R"({"t": 0, "click": "Canvas/Controls/Boostbtn"})", "c.jsonl"));
    // An event at time 0 is due in the very first frame.
    in.beginFrame(kFrame);
    EXPECT_EQ(clicked, "Canvas/Controls/Boostbtn");
}

TEST(InputScript, BadLinesNameFileAndLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"{\"t\": 1, \"key\": \"B\", \"down\": true}\n{\"t\": 2, \"key\": \"Bee\", \"down\": true}",
         "bad.jsonl:2: unknown key \"Bee\""},
        {"\n# comment\n{\"t\": 1, \"axis\": \"Sideways\", \"value\": 1}",
         "bad.jsonl:3: unknown axis \"Sideways\""},
        {"{\"t\": 1, \"jump\": true}", "bad.jsonl:1: unknown action \"jump\""},
        {"{\"t\": 1}", "bad.jsonl:1: no action"},
        {"{\"t\": 1, \"key\": \"B\"", "bad.jsonl:1: not valid JSON"},
        {"[1, 2]", "bad.jsonl:1: each line must be a JSON object"},
        {"{\"key\": \"B\", \"down\": true}", "bad.jsonl:1: missing \"t\""},
        {"{\"t\": \"soon\", \"key\": \"B\", \"down\": true}", "bad.jsonl:1: \"t\" must be a number"},
        {"{\"t\": -1, \"key\": \"B\", \"down\": true}", "bad.jsonl:1: \"t\" must not be negative"},
        {"{\"t\": 2, \"key\": \"B\", \"down\": true}\n{\"t\": 1, \"key\": \"B\", \"down\": false}",
         "bad.jsonl:2: \"t\" goes back in time"},
        {"{\"t\": 1, \"key\": \"B\"}", "bad.jsonl:1: missing \"down\""},
        {"{\"t\": 1, \"key\": \"B\", \"down\": 1}", "bad.jsonl:1: \"down\" must be true or false"},
        {"{\"t\": 1, \"key\": \"B\", \"dwon\": true}", "bad.jsonl:1: unknown field \"dwon\""},
        {"{\"t\": 1, \"key\": \"B\", \"down\": true, \"axis\": \"Vertical\"}",
         "bad.jsonl:1: more than one action"},
        {"{\"t\": 1, \"pointer\": \"tap\", \"x\": 1, \"y\": 1}",
         "bad.jsonl:1: unknown pointer action \"tap\""},
        {"{\"t\": 1, \"pointer\": \"press\", \"x\": 1}", "bad.jsonl:1: missing \"y\""},
        {"{\"t\": 1, \"axis\": \"Vertical\"}", "bad.jsonl:1: missing \"value\""},
        {"{\"t\": 1, \"click\": \"\"}", "bad.jsonl:1: \"click\" must be a non-empty string"},
    };
    for (const Case& c : cases) {
        // A script that is accepted is recorded as a failure without ending the loop, so one run
        // reports all the cases that go wrong.
        try {
            InputScript::parse(c.text, "bad.jsonl");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const InputScriptError& e) {
            // The expected text only has to occur somewhere in the message.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << "got: " << e.what() << "\nwanted: " << c.message;
        }
    }
}

TEST(InputScript, LoadsFromFileAndReportsMissingFile) {
    auto dir = std::filesystem::temp_directory_path() / "ws_input_script_test";
    std::filesystem::create_directories(dir);
    auto file = dir / "run.jsonl";
    {
        std::ofstream out(file);
        // Windows line endings and a line holding just a carriage return must be tolerated; the
        // latter counts as blank and adds no event.
        out << "{\"t\": 0, \"key\": \"space\", \"down\": true}\r\n\r\n";
    }
    InputScript s = InputScript::load(file);
    // Asserted because the checks below read the first event.
    ASSERT_EQ(s.events().size(), 1u);
    EXPECT_EQ(s.events()[0].line, 1);
    // The key name is stored as the table spells it.
    EXPECT_EQ(std::get<KeyEvent>(s.events()[0].event).key, "Space");

    try {
        InputScript::load(dir / "missing.jsonl");
        ADD_FAILURE() << "a missing file loaded";
    } catch (const InputScriptError& e) {
        // The error must name the file that could not be opened, since there is no line to point
        // at.
        EXPECT_NE(std::string(e.what()).find("missing.jsonl"), std::string::npos) << e.what();
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ws
