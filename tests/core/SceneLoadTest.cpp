/*
 * Writes small scene and prefab files, loads them through the engine and checks the objects that
 * result. loadSceneNow() switches within the call, while loadScene() only asks for a switch that
 * the end of the next frame() carries out, so tests of the latter run a frame before they look.
 * Failed loads are judged by the captured log and by the old scene still being there.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "tests/core/TestContent.h"

namespace ws::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class SceneLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        Probe::journal().clear();
        // The order gives the build indices, counted from zero: First is 0 and Second is 1.
        content.buildList({"First", "Second"});
        content.write("scenes/First.json", R"({"objects": [
            {"name": "Keeper", "components": [{"type": "Probe", "label": "keeper"}]},
            {"name": "Local", "components": [{"type": "Probe", "label": "local"}]}
        ]})");
        // References are paths from the scene's root objects; a #Probe suffix picks a component on
        // that object instead of the object itself. The overrides change the prefab's values for
        // this one instance.
        content.write("scenes/Second.json", R"({"objects": [
            {"name": "Root", "position": [1, 2, 3], "components": [
                {"type": "Probe", "label": "root", "counter": 7, "speed": 2.5, "flag": true, "text": "hi",
                 "point": [4, 5, 6], "other": "Root/Child", "peer": "Root/Child#Probe",
                 "items": ["Root", "Root/Child"]}],
             "children": [{"name": "Child", "position": [0, 1, 0], "components": [{"type": "Probe", "label": "child"}]}]},
            {"name": "Spawned", "prefab": "Thing", "position": [10, 0, 0],
             "overrides": {"": {"Probe": {"counter": 42}}, "Part": {"active": false}}}
        ]})");
        // Inside a prefab, paths start at the prefab's own root, so they still resolve when the
        // instance is called Spawned.
        content.write("prefabs/Thing.json", R"({"name": "Thing", "components": [{"type": "Probe", "label": "t", "other": "Part"}],
            "children": [{"name": "Part", "components": [{"type": "Probe", "label": "part", "other": "."}]}]})");
    }
    TestContent content;
};

TEST_F(SceneLoadTest, LoadTakesEffectAtTheEndOfTheFrameAndSurvivorsStay) {
    Engine e(content.config());
    ASSERT_TRUE(e.loadSceneNow("First"));
    Object* keeper = e.findObject("Keeper");
    // Has to come before the load is carried out, or Keeper would go with the rest of First.
    e.dontDestroyOnLoad(*keeper);
    Ref<Object> local(e.findObject("Local"));
    e.frame(kFrame);
    Probe::journal().clear();
    e.loadScene(1);
    EXPECT_EQ(e.sceneName(), "First");
    EXPECT_TRUE(local.alive());
    e.frame(kFrame);
    EXPECT_EQ(e.sceneName(), "Second");
    EXPECT_FALSE(local.alive());
    // Comparing pointers shows that it is the same object, not a copy made for the new scene.
    EXPECT_EQ(e.findObject("Keeper"), keeper);
    // The old scene went before the new one was created.
    auto seen = filtered(Probe::journal(), {"destroy", "create"});
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), "local:destroy");
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "keeper:destroy"), 0);
    // The survivor keeps updating.
    Probe::journal().clear();
    e.frame(kFrame);
    // Exactly one entry for one frame: the survivor is neither lost from the update list nor
    // entered twice.
    EXPECT_EQ(std::count(Probe::journal().begin(), Probe::journal().end(), "keeper:update"), 1);
}

TEST_F(SceneLoadTest, FieldsAndReferencesByPathAreLoaded) {
    Engine e(content.config());
    ASSERT_TRUE(e.loadSceneNow("Second"));
    EXPECT_EQ(e.activeScene().buildIndex(), 1);
    auto* root = e.findObject("Root")->getComponent<Probe>();
    EXPECT_EQ(root->counter, 7);
    EXPECT_FLOAT_EQ(root->speed, 2.5f);
    EXPECT_TRUE(root->flag);
    EXPECT_EQ(root->text, "hi");
    EXPECT_TRUE(math::nearlyEqual(root->point, Vec3(4, 5, 6)));
    EXPECT_EQ(root->other.get(), e.findObject("Root/Child"));
    // Asserted first because the next line goes through the reference, and a dead one would throw.
    ASSERT_TRUE(root->peer);
    EXPECT_EQ(root->peer->label, "child");
    ASSERT_EQ(root->items.size(), 2u);
    EXPECT_EQ(root->items[1].get(), e.findObject("Root/Child"));
    // The file's positions are relative to the parent: [0, 1, 0] under a root at [1, 2, 3] gives
    // the world position (1, 3, 3).
    EXPECT_TRUE(math::nearlyEqual(e.findObject("Root/Child")->transform().position(), Vec3(1, 3, 3)));

    Object* spawned = e.findObject("Spawned");
    ASSERT_NE(spawned, nullptr);
    auto* t = spawned->getComponent<Probe>();
    EXPECT_EQ(t->counter, 42);
    EXPECT_EQ(t->other.get(), e.findObject("Spawned/Part"));
    EXPECT_EQ(e.findObject("Spawned/Part")->getComponent<Probe>()->other.get(), spawned);  // "." is the prefab root
    // The override made Part inactive, yet it can be found by path and its reference was filled in
    // all the same.
    EXPECT_FALSE(e.findObject("Spawned/Part")->activeSelf());
    EXPECT_TRUE(math::nearlyEqual(spawned->transform().position(), Vec3(10, 0, 0)));
}

TEST_F(SceneLoadTest, ABadSceneIsRejectedAndTheRunningOneStays) {
    // Not in the build list, so it can be asked for by name only. Its component type is not
    // registered, which is what makes the load fail.
    content.write("scenes/Broken.json", R"({"objects": [{"name": "X", "components": [{"type": "Nosuch"}]}]})");
    Engine e(content.config());
    ASSERT_TRUE(e.loadSceneNow("First"));
    e.frame(kFrame);
    LogCapture log;
    e.loadScene("Broken");
    e.frame(kFrame);
    EXPECT_EQ(e.sceneName(), "First");
    EXPECT_NE(e.findObject("Local"), nullptr);
    // One bad scene gives one log line, with the file, the object and the field all in it.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains(LogLevel::Error, "content/scenes/Broken.json: object 'X': field 'type'"));
    e.loadScene(7);
    // A bad index is reported by the call itself; no frame has run since.
    EXPECT_TRUE(log.contains(LogLevel::Error, "no scene at build index 7"));
    e.loadScene("../secret");
    e.frame(kFrame);
    EXPECT_TRUE(log.contains(LogLevel::Error, "not a valid scene name"));
    EXPECT_EQ(e.sceneName(), "First");
}

TEST_F(SceneLoadTest, ReloadingTheCurrentSceneMakesFreshObjects) {
    Engine e(content.config());
    ASSERT_TRUE(e.loadSceneNow("First"));
    // Findable by the same name after the reload, so only a Ref to the old object can tell the two
    // apart.
    Ref<Object> before(e.findObject("Local"));
    e.loadScene(e.sceneName());
    e.frame(kFrame);
    EXPECT_FALSE(before.alive());
    ASSERT_NE(e.findObject("Local"), nullptr);
}

// A run that draws nothing reads the scene the build wrote for it, unless the source
// was changed since; a scene the build did not write is read from the source.
TEST_F(SceneLoadTest, HeadlessRunsReadTheLeanSceneWhileItIsCurrent) {
    namespace fs = std::filesystem;
    content.write("lean/First.json", R"({"objects": [{"name": "Lean", "components": [{"type": "Probe"}]}]})");
    const fs::path source = content.dir() / "scenes" / "First.json", lean = content.dir() / "lean" / "First.json";
    EngineConfig config = content.config();
    config.headlessScenesDir = content.dir() / "lean";
    {
        // The choice goes by modification time. Both files were written moments ago, so the times
        // are set a full second apart to leave no tie.
        fs::last_write_time(lean, fs::last_write_time(source) + std::chrono::seconds(1));
        Engine e(config);
        ASSERT_TRUE(e.loadSceneNow("First"));
        EXPECT_NE(e.findObject("Lean"), nullptr);
        // The lean file replaces the source and is not merged with it: nothing of First's own
        // objects appears.
        EXPECT_EQ(e.findObject("Keeper"), nullptr);
        ASSERT_TRUE(e.loadSceneNow("Second"));  // none written for it
        EXPECT_NE(e.findObject("Root/Child"), nullptr);
    }
    {
        // Now the source is the newer one, so the same configuration must pass over the outdated
        // lean file.
        fs::last_write_time(source, fs::last_write_time(lean) + std::chrono::seconds(1));
        Engine e(config);
        ASSERT_TRUE(e.loadSceneNow("First"));
        EXPECT_EQ(e.findObject("Lean"), nullptr);
        EXPECT_NE(e.findObject("Keeper"), nullptr);
    }
}

}  // namespace
}  // namespace ws::test
