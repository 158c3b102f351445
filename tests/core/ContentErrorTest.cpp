/*
 * Writes faulty scene and prefab files to temporary content, validates the scene and checks that
 * the ContentError thrown points to the right file, object and field. Most faults are rows of a
 * table run through one parameterised test; the prefab case stands alone because its error names a
 * different file.
 */
#include <gtest/gtest.h>

#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "tests/core/TestContent.h"

namespace ws::test {
namespace {

struct BadFile {
    const char* what;
    const char* scene;
    // Matched as a substring, so a row may leave out the object part or include the file name.
    const char* expected;  // the message must contain this
};

class ContentErrorTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(ContentErrorTest, MessageNamesFileObjectAndField) {
    TestContent content;
    content.write("scenes/Bad.json", GetParam().scene);
    // Written for every row, though only the override row uses it. There the prefab itself is
    // valid, which leaves the override's 3 for a true-or-false field as the only fault.
    content.write("prefabs/Good.json", R"({"name": "G", "components": [{"type": "Probe"}]})");
    Engine e(content.config());
    try {
        e.validateScene("Bad");
        // FAIL records the failure and returns, so by default it does not end up in the catch
        // below.
        FAIL() << "accepted a bad file: " << GetParam().what;
    } catch (const ContentError& err) {
        EXPECT_NE(std::string(err.what()).find(GetParam().expected), std::string::npos) << err.what();
        EXPECT_EQ(err.file(), "content/scenes/Bad.json");
    }
}

// Object paths are built from names joined by a slash: the misspelt field on B, a child of A, is
// reported at 'A/B'. The malformed row expects the file name and no object, since text that does
// not parse has no objects to name.
INSTANTIATE_TEST_SUITE_P(
    Files, ContentErrorTest,
    ::testing::Values(
        BadFile{"unknown component", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
                "object 'A': field 'type': unknown component type 'Nope'"},
        BadFile{"unknown field",
                R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Probe", "sped": 1}]}]}]})",
                "object 'A/B': field 'sped': unknown field of 'Probe'"},
        BadFile{"wrong type", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "counter": "three"}]}]})",
                "object 'A': field 'counter': expected an integer, got a string"},
        BadFile{"float for int", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "counter": 1.5}]}]})",
                "field 'counter': expected an integer"},
        BadFile{"bad vector", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "point": [1, 2]}]}]})",
                "field 'point': expected an array of 3 numbers"},
        BadFile{"dangling reference",
                R"({"objects": [{"name": "A", "components": [{"type": "Probe", "other": "A/Missing"}]}]})",
                "object 'A': field 'other': dangling reference: no object at path 'A/Missing'"},
        BadFile{"reference to an object without the component",
                R"({"objects": [{"name": "A", "components": [{"type": "Probe", "peer": "B"}]}, {"name": "B"}]})",
                "object 'A': field 'peer': object 'B' has no component"},
        BadFile{"malformed JSON", R"({"objects": [{"name": "A",]})", "content/scenes/Bad.json: malformed JSON"},
        BadFile{"unknown object key", R"({"objects": [{"name": "A", "postion": [0, 0, 0]}]})",
                "object 'A': field 'postion': unknown object key"},
        BadFile{"missing prefab", R"({"objects": [{"name": "A", "prefab": "Nope"}]})",
                "object 'A': field 'prefab': no prefab named 'Nope'"},
        BadFile{"bad override", R"({"objects": [{"name": "A", "prefab": "Good", "overrides": {"": {"Probe": {"flag": 3}}}}]})",
                "object 'A': field 'flag': expected true or false"},
        BadFile{"class-level value", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "total": 3}]}]})",
                "object 'A': field 'total': a class-level value of 'Probe', not set by content"},
        BadFile{"layer out of range", R"({"objects": [{"name": "A", "layer": 40}]})",
                "object 'A': field 'layer': expected a layer 0..31"}));

// The scene is valid by itself and only refers to the prefab. The error must use the prefab's own
// root name, giving P/Q and not a path that starts with the scene object A. The fault is the
// number 1 in a field that takes only true or false.
TEST(ContentError, ErrorsInsideAPrefabNameThePrefabFile) {
    TestContent content;
    content.write("prefabs/Broken.json", R"({"name": "P", "children": [{"name": "Q", "components": [{"type": "Probe", "flag": 1}]}]})");
    content.write("scenes/S.json", R"({"objects": [{"name": "A", "prefab": "Broken"}]})");
    Engine e(content.config());
    try {
        e.validateScene("S");
        FAIL();
    } catch (const ContentError& err) {
        EXPECT_EQ(err.file(), "content/prefabs/Broken.json");
        EXPECT_EQ(err.objectPath(), "P/Q");
        EXPECT_EQ(err.field(), "flag");
    }
}

}  // namespace
}  // namespace ws::test
