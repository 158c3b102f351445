/*
 * Checks the replay format, a header line, one JSON line per event and a closing "end" line, and
 * how Input records and plays it back. The first tests work on text and files alone: a full round
 * trip, refusal of damaged input and saving. The last joins both sides of Input: a tap collects
 * events with their frame numbers, and a feed hands the same list to a second Input. Frame numbers
 * start at 1 and must not go back, which both playback and the parser rely on.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/input/Input.h"
#include "engine/input/InputRecording.h"

namespace ws {
namespace {

const char* kHeader = R"({"format":"wingsuit-replay","version":1,"level":3,"suit":2,"seed":7,"screen":[640,360]})";

TEST(InputRecordingTest, EveryKindOfEventSurvivesTheFile) {
    InputRecording r;
    r.level = 4;
    r.suit = 2;
    r.seed = 9;
    r.screen = {800, 600};
    r.frames = 40;
    // Covers the optional parts as well: one pointer button has a position and the other none. The
    // last event falls on frame 40, equal to r.frames, which is the latest frame allowed.
    r.events = {{1, KeyEvent{"B", true}},
                {1, AxisOverrideEvent{"Horizontal", -0.5f}},
                {2, PointerButtonEvent{PointerButton::Secondary, true, glm::vec2(10, 20)}},
                {2, PointerButtonEvent{PointerButton::Primary, false, std::nullopt}},
                {3, PointerMoveEvent{glm::vec2(1.5f, 2)}},
                {4, ScrollEvent{-1}},
                {5, TouchEvent{3, TouchPhase::Moved, glm::vec2(7, 8)}},
                {6, GamepadButtonEvent{GamepadButton::Start, false}},
                {7, GamepadStickEvent{glm::vec2(0.25f, -1)}},
                {8, ClickEvent{"Canvas/Controls/Boosterbtn", ""}},
                {40, FocusLostEvent{}}};
    const InputRecording back = InputRecording::parse(r.serialize(), "x.replay");
    EXPECT_EQ(back.level, 4);
    EXPECT_EQ(back.suit, 2);
    EXPECT_EQ(back.seed, 9u);
    EXPECT_EQ(back.screen, glm::ivec2(800, 600));
    EXPECT_EQ(back.frames, 40);
    ASSERT_EQ(back.events.size(), r.events.size());
    // Written again, the file is the same: nothing was lost or changed on the way.
    InputRecording again = back;
    // Comparing the text checks all events at once, without needing to compare the event types one
    // by one.
    EXPECT_EQ(again.serialize(), r.serialize());
    EXPECT_EQ(std::get<ClickEvent>(back.events[9].event).origin, "x.replay:11");
}

TEST(InputRecordingTest, BadFilesAreRefusedNamingFileLineAndField) {
    const std::string h = std::string(kHeader) + "\n";
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"", "replay r.replay: empty, not a replay"},
        {"{\"f\":1}\n", "r.replay:1: not a replay: the first line needs \"format\": \"wingsuit-replay\""},
        {R"({"format":"wingsuit-replay","version":2,"level":1,"suit":1,"seed":1,"screen":[1,1]})",
         "r.replay:1: \"version\" 2 is newer than this game reads (up to 1): update the game to play it"},
        {R"({"format":"wingsuit-replay","version":1,"level":1,"suit":1,"seed":1,"screen":[0,1]})",
         "r.replay:1: \"screen\" must be [width, height] in whole pixels"},
        {h + "{\"f\":1,\"key\":\"B\",\"down\":true}\n", "r.replay: no \"end\" line: the recording was cut short"},
        {h + "{\"f\":2,\"key\":\"B\",\"down\":true}\n{\"f\":1,\"key\":\"B\",\"down\":false}\n",
         "r.replay:3: \"f\" goes back (the line before is at frame 2)"},
        {h + "{\"f\":1,\"key\":\"Nope\",\"down\":true}\n", "r.replay:2: unknown key \"Nope\""},
        {h + "{\"f\":1,\"key\":\"B\"}\n", "r.replay:2: missing \"down\""},
        {h + "{\"f\":1,\"pad\":\"Z\",\"down\":true}\n", "r.replay:2: unknown gamepad button \"Z\""},
        {h + "{\"f\":1,\"touch\":1,\"phase\":\"held\",\"x\":0,\"y\":0}\n", "r.replay:2: \"phase\" must be began"},
        {h + "{\"f\":1}\n", "r.replay:2: no event"},
        {h + "{\"f\":0.5,\"scroll\":1}\n", "r.replay:2: \"f\" must be a whole number of at least 1"},
        {h + "{\"f\":4,\"scroll\":1}\n{\"end\":3}\n", "r.replay:3: \"end\" 3 is before the last event's frame"},
        {h + "{\"end\":3}\n{\"end\":4}\n", "r.replay:3: a line after \"end\""},
        {h + "not json\n", "r.replay:2: not valid JSON"},
    };
    // Each case must throw InputRecordingError; a parse that returns is recorded as a failure and
    // the loop goes on. The expected text may be just a part of the message, so some entries stop
    // early.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            InputRecording::parse(c.text, "r.replay");
            ADD_FAILURE() << "accepted";
        } catch (const InputRecordingError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(InputRecordingTest, SaveReplacesTheFileWhole) {
    std::random_device rd;
    // The random suffix keeps test runs that overlap from sharing a folder.
    const auto dir = std::filesystem::temp_directory_path() / ("ws-rec-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    InputRecording r;
    r.frames = 5;
    std::string error;
    // Asserted, because loading the file makes no sense if saving failed.
    ASSERT_TRUE(r.save(dir / "a.replay", error)) << error;
    EXPECT_EQ(InputRecording::load(dir / "a.replay").frames, 5);
    // No temporary file may be left beside the finished one.
    EXPECT_FALSE(std::filesystem::exists(dir / "a.replay.tmp"));
    // Into a folder that is not there: an error naming the file, no crash.
    EXPECT_FALSE(r.save(dir / "none" / "b.replay", error));
    EXPECT_NE(error.find("b.replay"), std::string::npos);
    std::filesystem::remove_all(dir);
}

// What a frame takes in reaches the tap with the frame's number; with a feed, pushes are dropped.
TEST(InputRecordingTest, TapSeesEachFramesInputAndFeedReplacesLiveInput) {
    Input recorded;
    std::vector<RecordedEvent> seen;
    recorded.setTap([&](int frame, const InputEvent& e) { seen.push_back({frame, e}); });
    // Frame 1 takes in nothing, so the events pushed next belong to frame 2.
    recorded.beginFrame(0.02);
    recorded.push(KeyEvent{"B", true});
    recorded.push(KeyEvent{"B", false});  // waits a frame inside Input, recorded once
    recorded.beginFrame(0.02);
    // Frame 3 delivers the release that was held back. It must not reach the tap a second time, so
    // the list stays at two events.
    recorded.beginFrame(0.02);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].frame, 2);
    EXPECT_EQ(seen[1].frame, 2);

    Input played;
    // Marks the next event to hand over. The feed holds this and the recorded list by reference,
    // so both must live as long as the feed is called.
    size_t next = 0;
    played.setFeed([&](int frame, std::vector<InputEvent>& into) {
        while (next < seen.size() && seen[next].frame <= frame) into.push_back(seen[next++].event);
    });
    // Nothing is due in frame 1, as both events carry frame 2.
    played.beginFrame(0.02);
    played.push(KeyEvent{"Space", true});  // live input during a replay
    // Both events are handed over in this frame, yet only the press shows.
    played.beginFrame(0.02);
    EXPECT_TRUE(played.keyDown("B"));
    EXPECT_FALSE(played.keyHeld("Space"));
    played.beginFrame(0.02);
    // The release appears one frame later, just as it was spread in the live run, so playback
    // keeps the same timing.
    EXPECT_TRUE(played.keyUp("B"));
}

}  // namespace
}  // namespace ws
