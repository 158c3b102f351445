// Scenes split into parts (content/parts/*.json) build as if the parts were written in place.
#include <gtest/gtest.h>

#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "tests/core/TestContent.h"

namespace ws::test {
namespace {

// References cross the borders between files in each direction: the scene points into a part, a
// part points back to the scene and into another part. That only works if paths are resolved after
// all the includes have been put in place.
TEST(ScenePart, BuildsInPlaceWithTheScenesOwnReferences) {
    TestContent content;
    content.buildList({"S"});
    content.write("scenes/S.json", R"({"objects": [
        {"name": "Top", "components": [{"type": "Probe", "label": "top", "other": "Canvas/Page/Button"}]},
        {"name": "Canvas", "children": [{"include": "Menu/Page"}, {"name": "Last"}]},
        {"include": "Menu/Many"}
    ]})");
    // A part is one object entry, or several; parts include parts.
    content.write("parts/Menu/Page.json", R"({"name": "Page", "children": [
        {"name": "Button", "components": [{"type": "Probe", "label": "button", "other": "Top", "peer": "Extra2#Probe"}]},
        {"include": "Menu/Inner"}]})");
    // The path starts at the scene's root, not at the part's, although Inner is included two
    // levels deep.
    content.write("parts/Menu/Inner.json", R"({"name": "Inner", "components": [{"type": "Probe", "other": "Canvas/Last"}]})");
    // Included at the top level, so both entries become root objects and Extra2 is reached by its
    // bare name.
    content.write("parts/Menu/Many.json", R"({"//": "two roots", "objects": [{"name": "Extra1"},
        {"name": "Extra2", "components": [{"type": "Probe", "label": "extra2"}]}]})");
    Engine e(content.config());
    ASSERT_TRUE(e.loadSceneNow("S"));
    Object* button = e.findObject("Canvas/Page/Button");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(e.findObject("Top")->getComponent<Probe>()->other.get(), button);
    EXPECT_EQ(button->getComponent<Probe>()->other.get(), e.findObject("Top"));
    EXPECT_EQ(button->getComponent<Probe>()->peer->label, "extra2");
    EXPECT_EQ(e.findObject("Canvas/Page/Inner")->getComponent<Probe>()->other.get(), e.findObject("Canvas/Last"));
    // Order is kept: the part's objects sit where the include stood.
    const auto& canvas = e.findObject("Canvas")->transform();
    // Page stands before Last although it comes from another file, and the include entry leaves no
    // object of its own behind.
    ASSERT_EQ(canvas.childCount(), 2);
    EXPECT_EQ(canvas.child(0)->object().name(), "Page");
    EXPECT_EQ(canvas.child(1)->object().name(), "Last");
    EXPECT_NE(e.findObject("Extra1"), nullptr);
}

// One broken input and the error it must give. The including file is named when the part cannot be
// read or parsed, or when the include entry itself is wrong; the part is named when its own
// content is at fault.
struct BadPart {
    const char* what;
    const char* scene;
    const char* part;      // content/parts/P.json, or null for none
    const char* file;      // the file the error names first
    const char* expected;  // the message must contain this
};

class ScenePartErrorTest : public ::testing::TestWithParam<BadPart> {};

TEST_P(ScenePartErrorTest, NamesTheFileAtFault) {
    const BadPart& c = GetParam();
    TestContent content;
    content.write("scenes/S.json", c.scene);
    if (c.part) content.write("parts/P.json", c.part);
    // Written for every case but used by just one. A prefab that no scene asks for does not
    // disturb the others.
    content.write("prefabs/Pf.json", R"({"name": "Pf", "children": [{"include": "P"}]})");
    Engine e(content.config());
    try {
        e.validateScene("S");
        // Reached only if validation did not throw. An exception of another type is not caught
        // here and fails the test as well.
        FAIL() << "accepted: " << c.what;
    } catch (const ContentError& err) {
        EXPECT_EQ(err.file(), c.file);
        EXPECT_NE(std::string(err.what()).find(c.expected), std::string::npos) << err.what();
    }
}

// In the bad field case the file is the part, but the object path A/X is the one in the finished
// scene. The part that includes itself is stopped by a limit on nesting, and P.json is named
// because the include that goes too deep stands there.
INSTANTIATE_TEST_SUITE_P(
    Parts, ScenePartErrorTest,
    ::testing::Values(
        BadPart{"missing part", R"({"objects": [{"name": "A", "children": [{"include": "Nope"}]}]})", nullptr,
                "content/scenes/S.json", "object 'A': field 'include': cannot include it: content/parts/Nope.json"},
        BadPart{"malformed part", R"({"objects": [{"include": "P"}]})", R"({"name": "X",])", "content/scenes/S.json",
                "content/parts/P.json: malformed JSON"},
        BadPart{"bad field in a part", R"({"objects": [{"name": "A", "children": [{"include": "P"}]}]})",
                R"({"name": "X", "components": [{"type": "Probe", "flag": 3}]})", "content/parts/P.json",
                "object 'A/X': field 'flag': expected true or false"},
        BadPart{"dangling reference in a part", R"({"objects": [{"include": "P"}]})",
                R"({"name": "X", "components": [{"type": "Probe", "other": "Gone"}]})", "content/parts/P.json",
                "no object at path 'Gone'"},
        BadPart{"a key beside include", R"({"objects": [{"include": "P", "name": "A"}]})", R"({"name": "X"})",
                "content/scenes/S.json", "field 'name': an include entry holds only \"include\""},
        BadPart{"not a name", R"({"objects": [{"include": 3}]})", nullptr, "content/scenes/S.json",
                "expected the name of a file in content/parts"},
        BadPart{"a part including itself", R"({"objects": [{"include": "P"}]})", R"({"objects": [{"include": "P"}]})",
                "content/parts/P.json", "includes nest too deeply"},
        BadPart{"a part in a prefab", R"({"objects": [{"prefab": "Pf"}]})", R"({"name": "X"})",
                "content/prefabs/Pf.json", "a prefab cannot include a part"},
        BadPart{"a name leaving the folder", R"({"objects": [{"include": "../scenes/S"}]})", nullptr,
                "content/scenes/S.json", "not a valid part name"}));

}  // namespace
}  // namespace ws::test
