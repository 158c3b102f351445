// A whole run's input path: an input script drives keys, axes, a scripted click
// and a pointer press/drag/release that reach the UI.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerHandler.h"

namespace ws {
namespace {

// Counts what a component sees of the input, frame by frame. keyDown is true just in the frame
// where the key goes down, keyHeld for as long as it stays down, so the two counters tell a press
// from a hold.
class ScriptWitness : public Component {
public:
    int bDownFrames = 0, bHeldFrames = 0, boosts = 0;
    float lastHorizontal = 0;
    void onUpdate() override {
        Input* in = engine().services().get<Input>();
        if (in->keyDown("B")) ++bDownFrames;
        if (in->keyHeld("B")) ++bHeldFrames;
        lastHorizontal = in->axis("Horizontal");
    }
    // Registered by name in SetUp and never called from the C++ here: the calls come through the
    // button in the scene.
    void Boost() { ++boosts; }
};

// Keeps every pointer event as one line of text with its kind and position, so a single comparison
// checks order, kind and place together.
class PadWitness : public Component, public ui::PointerHandler {
public:
    std::vector<std::string> events;
    void onPointerDown(const ui::PointerEventData& e) override { note("down", e); }
    void onDrag(const ui::PointerEventData& e) override { note("drag", e); }
    void onPointerUp(const ui::PointerEventData& e) override { note("up", e); }
    void note(const char* what, const ui::PointerEventData& e) {
        // The cast drops any fraction of a pixel; the script uses whole coordinates.
        events.push_back(std::string(what) + " " + std::to_string(static_cast<int>(e.position.x)) + "," +
                         std::to_string(static_cast<int>(e.position.y)));
    }
};

class ScriptedInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests never add the witnesses themselves. They come with the loaded scene, so their
        // names have to be registered before that.
        TypeRegistry::instance().add<ScriptWitness>("ScriptWitness").method("Boost", &ScriptWitness::Boost);
        TypeRegistry::instance().add<PadWitness>("PadWitness");
        std::random_device rd;
        // The random number keeps runs at the same time out of each other's folder.
        dir = std::filesystem::temp_directory_path() / ("ws-app-" + std::to_string(rd()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path write(const std::string& text) {
        auto p = dir / "script.jsonl";
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the path is returned. A second call replaces the first script.
        std::ofstream(p) << text;
        return p;
    }
    std::filesystem::path dir;
};

TEST_F(ScriptedInputTest, KeysAxesClicksAndPointerReachTheGame) {
    Options o;
    o.headless = true;
    o.contentDir = APP_TEST_CONTENT;
    o.dataDir = (dir / "data").string();
    o.scene = "Panel";
    // Times are in seconds from the start of the run. The press at 160,200 falls inside the pad;
    // the one at 1200,100 is far to its right and reaches the button instead.
    o.inputScript = write(R"({"t": 0.1, "key": "B", "down": true}
{"t": 0.2, "key": "B", "down": false}
{"t": 0.3, "axis": "Horizontal", "value": -1}
{"t": 0.5, "click": "Canvas/Boostbtn"}
# the pad sits in the bottom-left 400x400 pixels of the 1280x720 screen
{"t": 0.6, "pointer": "press", "x": 160, "y": 200}
{"t": 0.7, "pointer": "drag", "x": 200, "y": 220}
{"t": 0.8, "pointer": "release", "x": 200, "y": 220}
{"t": 0.9, "pointer": "press", "x": 1200, "y": 100}
{"t": 1.0, "pointer": "release", "x": 1200, "y": 100}
)")
                        .string();
    std::string error;
    auto engine = GameSetup::makeEngine(o, error);
    ASSERT_TRUE(engine) << error;
    ASSERT_TRUE(GameSetup::loadFirstScene(*engine, o));
    // A key held for 0.1 s spans about 6 frames, so 90 frames make about 1.5 s, well past the last
    // script line at 1.0 s.
    for (int i = 0; i < 90; ++i) engine->frame(GameSetup::kHeadlessFrame);

    auto* w = engine->findObject("Witness")->getComponent<ScriptWitness>();
    EXPECT_EQ(w->bDownFrames, 1);                     // a key that went down is seen for one frame
    // One frame of tolerance covers where the press and the release fall between two frames.
    EXPECT_NEAR(w->bHeldFrames, 6, 1);                // held for 0.1 s
    EXPECT_FLOAT_EQ(w->lastHorizontal, -1.0f);        // a scripted axis holds its value
    EXPECT_EQ(w->boosts, 2);                          // the scripted click and the real press on the button
    auto* pad = engine->findObject("Canvas/Pad")->getComponent<PadWitness>();
    // The second press and release are absent: the pad hears just the pointer events that began on
    // it.
    EXPECT_EQ(pad->events, (std::vector<std::string>{"down 160,200", "drag 200,220", "up 200,220"}));
}

TEST_F(ScriptedInputTest, ABadScriptStopsTheRunBeforeItStartsNamingFileAndLine) {
    Options o;
    o.headless = true;
    o.contentDir = APP_TEST_CONTENT;
    o.dataDir = (dir / "data").string();
    o.inputScript = write("{\"t\": 0, \"key\": \"B\", \"down\": true}\n{\"t\": 1, \"key\": \"Nokey\", \"down\": true}\n").string();
    std::string error;
    EXPECT_EQ(GameSetup::makeEngine(o, error), nullptr);
    EXPECT_NE(error.find("script.jsonl:2"), std::string::npos) << error;
}

TEST_F(ScriptedInputTest, ATraceOfAComponentTypeThatDoesNotExistIsRefusedByName) {
    Options o;
    o.headless = true;
    o.contentDir = APP_TEST_CONTENT;
    o.dataDir = (dir / "data").string();
    o.trace = (dir / "trace.jsonl").string();
    // The first name is good, so the error must pick out the misspelt second one.
    o.traceComponents = {"wing", "Camfolow"};
    std::string error;
    EXPECT_EQ(GameSetup::makeEngine(o, error), nullptr);
    EXPECT_NE(error.find("'Camfolow'"), std::string::npos) << error;

    // The same options with the name spelt right make an engine, which shows that the name alone
    // caused the refusal.
    o.traceComponents = {"wing", "Camfollow"};
    EXPECT_NE(GameSetup::makeEngine(o, error), nullptr) << error;
}

}  // namespace
}  // namespace ws
