/*
 * Checks how controller definitions are read from JSON and how the library hands them out. Good
 * input is compared field by field with the resulting definition, and bad input must throw
 * AnimLoadError with a message that leads to the exact field. The library sits on top of the
 * loader: it takes names relative to its folder, returns the same definition for a repeated name
 * and refuses names that point elsewhere.
 */
#include "engine/anim/AnimControllerLoader.h"
#include "engine/anim/AnimControllerLibrary.h"

#include <gtest/gtest.h>

namespace ws {
namespace {

TEST(AnimControllerLoader, ReadsAFile) {
    auto def = AnimControllerLoader::load(ANIM_TEST_CONTENT "/anim/character.json");
    ASSERT_EQ(def->states.size(), 6u);
    // The initial state is held as an index into states, not as a name.
    EXPECT_EQ(def->states[static_cast<size_t>(def->initialState)].name, "Idle");
    const AnimClipDef& jump = def->states[1].clip;
    EXPECT_FALSE(jump.loop);
    EXPECT_FLOAT_EQ(jump.length, 1.0f);
    ASSERT_EQ(jump.events.size(), 2u);
    EXPECT_EQ(jump.events[0].method, "Pushoff");  // sorted by time
    // A transition without a "from" state may start from any state; the JSON spells this as "*".
    EXPECT_FALSE(def->transitions[0].from.has_value());
    // The trigger is held in the form that findParameter returns, so it is compared with a lookup
    // and not with the name.
    EXPECT_EQ(def->transitions[0].trigger, def->findParameter("Parachute"));
    EXPECT_TRUE(def->transitions[2].atEnd);
    EXPECT_FLOAT_EQ(def->transitions[2].blend, 0.25f);
}

// With "initial" and "transitions" both left out, the controller starts in state 0 and has an
// empty transition list.
TEST(AnimControllerLoader, InitialStateDefaultsToTheFirst) {
    auto def = AnimControllerLoader::parse(
        R"({"states": [{"name": "A", "clip": {"length": 1, "pose": "a"}},
                       {"name": "B", "clip": {"length": 1, "pose": "b"}}]})",
        "two.json");
    EXPECT_EQ(def->initialState, 0);
    EXPECT_TRUE(def->transitions.empty());
}

TEST(AnimControllerLoader, ErrorsNameTheFileAndTheField) {
    // The smallest valid state list, shared by the later cases so that only the part under test
    // can be at fault.
    const std::string states = R"("states": [{"name": "A", "clip": {"length": 1, "pose": "a"}}])";
    struct Case {
        std::string text;
        // Holds the text after the common "anim controller " prefix, which the loop below adds.
        std::string message;
    };
    // A message gives the file, the path to the field and the reason. The path carries a state's
    // index and, once its name has been read, the name too: a state without a name is reported at
    // states[0].name, but a bad length at states[0] ("A").clip.length. A misspelt "stats" is
    // reported as unknown instead of "states" as missing. Weights are checked one by one, so -1
    // beside 2 is refused although the sum is positive, and a lone 0 is refused because nothing
    // would be shown.
    const Case cases[] = {
        {"{", "bad.json: not valid JSON"},
        {"[]", "bad.json: (top level): must be an object"},
        {"{}", "bad.json: states: missing"},
        {R"({"states": []})", "bad.json: states: must be a non-empty array"},
        {R"({"stats": []})", "bad.json: stats: unknown field"},
        {R"({"states": [{"clip": {"length": 1, "pose": "a"}}]})", "bad.json: states[0].name: missing"},
        {R"({"states": [{"name": "A"}]})", "bad.json: states[0] (\"A\").clip: missing"},
        {R"({"states": [{"name": "A", "clip": {"length": 0, "pose": "a"}}]})",
         "bad.json: states[0] (\"A\").clip.length: must be more than 0 seconds"},
        {R"({"states": [{"name": "A", "clip": {"length": "2", "pose": "a"}}]})",
         "bad.json: states[0] (\"A\").clip.length: must be a number"},
        {R"({"states": [{"name": "A", "clip": {"length": 1}}]})",
         "bad.json: states[0] (\"A\").clip.pose: give either \"pose\" or \"poses\""},
        {R"({"states": [{"name": "A", "clip": {"length": 1, "poses": {"a": -1, "b": 2}}}]})",
         "bad.json: states[0] (\"A\").clip.poses.a: weight must not be negative"},
        {R"({"states": [{"name": "A", "clip": {"length": 1, "poses": {"a": 0}}}]})",
         "bad.json: states[0] (\"A\").clip.poses: needs at least one weight above 0"},
        {R"({"states": [{"name": "A", "clip": {"length": 1, "pose": "a", "loop": "yes"}}]})",
         "bad.json: states[0] (\"A\").clip.loop: must be true or false"},
        {R"({"states": [{"name": "A", "clip": {"length": 1, "pose": "a",
                          "events": [{"time": 1.5, "method": "M"}]}}]})",
         "bad.json: states[0] (\"A\").clip.events[0].time: must lie within the clip"},
        {R"({"states": [{"name": "A", "clip": {"length": 1, "pose": "a", "events": [{"time": 0}]}}]})",
         "bad.json: states[0] (\"A\").clip.events[0].method: missing"},
        {R"({"states": [{"name": "A", "clip": {"length": 1, "pose": "a"}},
                        {"name": "A", "clip": {"length": 1, "pose": "a"}}]})",
         "bad.json: states[1].name: state \"A\" is declared twice"},
        {"{" + states + R"(, "initial": "B"})", "bad.json: initial: no state \"B\""},
        {R"({"bools": ["X"], "triggers": ["X"], )" + states + "}",
         "bad.json: triggers[0]: parameter \"X\" is declared twice"},
        {"{" + states + R"(, "transitions": [{"to": "A"}]})", "bad.json: transitions[0].from: missing"},
        {"{" + states + R"(, "transitions": [{"from": "A", "to": "Z"}]})",
         "bad.json: transitions[0].to: no state \"Z\""},
        {"{" + states + R"(, "transitions": [{"from": "*", "to": "A", "when": {"Go": true}}]})",
         "bad.json: transitions[0].when.Go: no parameter \"Go\""},
        {R"({"triggers": ["T"], )" + states +
             R"(, "transitions": [{"from": "*", "to": "A", "when": {"T": true}}]})",
         "bad.json: transitions[0].when.T: is a trigger"},
        {R"({"bools": ["B"], )" + states +
             R"(, "transitions": [{"from": "*", "to": "A", "trigger": "B"}]})",
         "bad.json: transitions[0].trigger: \"B\" is a bool"},
        {R"({"bools": ["B"], )" + states +
             R"(, "transitions": [{"from": "*", "to": "A", "when": {"B": 1}}]})",
         "bad.json: transitions[0].when.B: must be true or false"},
        {"{" + states + R"(, "transitions": [{"from": "A", "to": "A", "blend": -1}]})",
         "bad.json: transitions[0].blend: must not be negative"},
        {"{" + states + R"(, "transitions": [{"from": "A", "to": "A", "atend": true}]})",
         "bad.json: transitions[0].atend: unknown field"},
    };
    for (const Case& c : cases) {
        try {
            AnimControllerLoader::parse(c.text, "bad.json");
            // Reached only if parse returned, which means that the bad text was accepted.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const AnimLoadError& e) {
            // Searches for the message instead of comparing the whole text, so wording around it
            // does not matter. An exception of another type is not caught here and fails the test
            // by itself.
            EXPECT_NE(std::string(e.what()).find("anim controller " + c.message), std::string::npos)
                << "got: " << e.what() << "\nwanted: " << c.message;
        }
    }
}

// A path that cannot be opened raises the same exception type as bad content, so a caller needs
// one handler for both.
TEST(AnimControllerLoader, MissingFileNamesIt) {
    try {
        AnimControllerLoader::load(ANIM_TEST_CONTENT "/anim/nope.json");
        ADD_FAILURE();
    } catch (const AnimLoadError& e) {
        EXPECT_NE(std::string(e.what()).find("nope.json: cannot open"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace ws

namespace ws {
namespace {

TEST(AnimControllerLibrary, LoadsEachFileOnceAndStaysInsideItsFolder) {
    AnimControllerLibrary library(ANIM_TEST_CONTENT "/anim");
    auto a = library.get("character.json");
    // Compares the pointers, not the contents: the second request must return the very definition
    // that the first one loaded.
    EXPECT_EQ(library.get("character.json"), a);
    EXPECT_EQ(library.get("character")->states.size(), a->states.size());  // extension optional
    // A step up, an absolute path, an empty name, and a path that goes down one folder and then up
    // two. The last one shows that looking at the start of the name is not enough.
    for (const char* bad : {"../scenes/Animated.json", "/etc/passwd", "", "x/../../y.json"}) {
        EXPECT_THROW(library.get(bad), AnimLoadError) << bad;
    }
}

}  // namespace
}  // namespace ws
