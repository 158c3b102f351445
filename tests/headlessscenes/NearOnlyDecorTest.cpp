/*
 * Checks the function that removes purely visual, near-camera objects from a scene's JSON and
 * returns how many it removed. The main test builds one object that qualifies and variants that
 * each differ in one respect, then compares the count and the names left over. The second test
 * passes malformed scenes, which must come back unchanged.
 */
#include <gtest/gtest.h>

#include "tools/headlessscenes/NearOnlyDecor.h"

namespace ws {
namespace {

using json = nlohmann::json;

json tuft(const std::string& name) {
    // A braced list made up of string and value pairs becomes a JSON object and other lists become
    // arrays, so the extra braces around the component make an array of one object.
    return {{"name", name},
            {"position", {1, 2, 3}},
            {"components",
             {{{"type", "MeshRenderer"},
               {"mesh", "grass_patch"},
               {"material", {{"color", "#5c9a38"}, {"floats", {{"_DrawDistance", 110}}}}}}}}};
}

std::vector<std::string> names(const json& list) {
    std::vector<std::string> out;
    for (const auto& o : list) out.push_back(o.value("name", std::string()));
    return out;
}

// Only what a run without a camera can never see goes: an object whose only parts are
// meshes drawn near the camera. Anything another piece could find or feel stays.
TEST(NearOnlyDecor, DropsOnlyObjectsDrawnNearTheCamera) {
    json kept = tuft("Tagged");
    kept["tag"] = "Checkpoint";
    // Having children keeps the parent, even though its child is removed and its list ends up
    // empty.
    json parent = tuft("Parent");
    parent["children"] = json::array({tuft("Child")});
    json collider = tuft("Solid");
    collider["components"].push_back({{"type", "BoxCollider"}});
    json far = tuft("Far");
    // A draw distance of 0 does not count as near, and neither does a missing one, as in "Plain".
    far["components"][0]["material"]["floats"]["_DrawDistance"] = 0;
    json plain = tuft("Plain");
    plain["components"][0]["material"].erase("floats");
    json empty = tuft("Empty");
    empty["components"] = json::array();
    json prefab = tuft("Spawned");
    prefab["prefab"] = "Ring";
    // A grass field qualifies by its component type alone, without a draw distance; a collider
    // beside it keeps the object.
    const json field = {{"name", "Field"}, {"components", {{{"type", "GrassField"}, {"size", {40, 40}}}}}};
    json fieldAndCollider = field;
    fieldAndCollider["name"] = "Fieldsolid";
    fieldAndCollider["components"].push_back({{"type", "BoxCollider"}});

    json scene = {{"objects",
                   {tuft("A"), kept, parent, collider, far, plain, empty, prefab,
                    {{"name", "Grass"}, {"children", {tuft("B"), tuft("C"), tuft("D")}}}, field, fieldAndCollider}}};
    EXPECT_EQ(dropNearOnlyDecor(scene), 6);  // A, Child, B, C, D, Field
    EXPECT_EQ(names(scene["objects"]), (std::vector<std::string>{"Tagged", "Parent", "Solid", "Far", "Plain", "Empty",
                                                                 "Spawned", "Grass", "Fieldsolid"}));
    // Indexes refer to the list after removal: 1 is "Parent" and 7 is "Grass". The children arrays
    // stay, but empty.
    EXPECT_TRUE(scene["objects"][1]["children"].empty());
    EXPECT_TRUE(scene["objects"][7]["children"].empty());
    EXPECT_EQ(scene["objects"][0], kept);
}

TEST(NearOnlyDecor, LeavesOddScenesAlone) {
    // The fourth scene holds a removable object under another key, which shows that only "objects"
    // is searched.
    for (json scene : {json(nullptr), json::array(), json{{"objects", 3}}, json{{"other", {tuft("A")}}},
                       json{{"objects", {1, "two", nullptr}}}}) {
        const json before = scene;
        EXPECT_EQ(dropNearOnlyDecor(scene), 0) << before.dump();
        EXPECT_EQ(scene, before);
    }
}

}  // namespace
}  // namespace ws
