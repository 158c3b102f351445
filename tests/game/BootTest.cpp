/*
 * Runs the start of the game on an engine over content files: the timed way from Splash through
 * Loader to Menu, the defaults put into the preference store, and the two ways into a level, by
 * the list and by a direct start. The fixture builds the engine with a Device service, and tests
 * that need the store add it with openStore. Static values such as UIcontrol::Savepos outlive an
 * engine, so the class values are reset before and after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "app/EngineTypes.h"
#include "engine/core/Device.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/prefs/PrefStore.h"
#include "game/GameTypes.h"
#include "game/level/UIcontrol.h"
#include "game/menu/Dummymenu.h"
#include "game/menu/LevelStart.h"
#include "game/menu/Menupage.h"
#include "tests/support/ClassValues.h"

namespace ws {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class BootTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerEngineTypes(TypeRegistry::instance());
        registerGameTypes(TypeRegistry::instance());
        test::resetClassValues();
        std::random_device rd;
        // The random suffix keeps test processes running at the same time out of each other's
        // folder.
        dataDir = std::filesystem::temp_directory_path() / ("ws-boot-" + std::to_string(rd()));
        useContent(WINGSUIT_CONTENT_DIR);
    }
    void TearDown() override {
        // The engine's services hold the store opened in dataDir, so the engine goes before the
        // folder is deleted.
        engine.reset();
        std::filesystem::remove_all(dataDir);
        test::resetClassValues();
    }
    void useContent(const std::filesystem::path& dir) {
        // Destroys the old engine before the new one is constructed; the assignment alone would
        // have both alive for a moment. A store opened earlier goes with it, so call useContent
        // before openStore.
        engine.reset();
        engine = std::make_unique<Engine>(EngineConfig{dir, 1});
        device = engine->services().add<Device>(std::make_shared<Device>());
    }
    PrefStore& openStore() {
        // The services own the store: the returned reference is good only until the service is
        // removed or the engine replaced.
        return *engine->services().add<PrefStore>(std::shared_ptr<PrefStore>(PrefStore::open(dataDir)));
    }
    // Runs frames until the scene changes; returns the game time it changed at.
    double runUntilSceneIsNot(const std::string& name, double limit = 10) {
        while (engine->sceneName() == name && engine->time().time() < limit) engine->frame(kFrame);
        // Also reached when the limit runs out. The limit is a point in game time, not a duration,
        // so callers check the scene name afterwards.
        return engine->time().time();
    }
    std::filesystem::path dataDir;
    std::unique_ptr<Engine> engine;
    Device* device = nullptr;
};

TEST_F(BootTest, SplashLeadsToTheLoaderAfterOneSecondAndTheMenuOneSecondLater) {
    PrefStore& store = openStore();
    ASSERT_TRUE(engine->loadSceneNow("Splash"));
    EXPECT_EQ(engine->activeScene().buildIndex(), 0);
    double loaderAt = runUntilSceneIsNot("Splash");
    EXPECT_EQ(engine->sceneName(), "Loader");
    EXPECT_EQ(engine->activeScene().buildIndex(), 1);
    // A scene can change only on a frame, so the moment may be off by one frame, about 0.017 s.
    EXPECT_NEAR(loaderAt, 1.0, kFrame + 1e-6);
    // The loader prepared the store and keeps the screen awake from its creation on.
    EXPECT_EQ(store.getInt(Menupage::Totalcashavailable), 1000);
    EXPECT_FALSE(device->screenSleepAllowed());
    double menuAt = runUntilSceneIsNot("Loader");
    EXPECT_EQ(engine->sceneName(), "Menu");
    EXPECT_NEAR(menuAt - loaderAt, 1.0, kFrame + 1e-6);
    // Only once: the menu stays.
    for (int i = 0; i < 180; ++i) engine->frame(kFrame);
    EXPECT_EQ(engine->sceneName(), "Menu");
    EXPECT_FALSE(device->screenSleepAllowed());
}

TEST_F(BootTest, DefaultsOnAFreshInstallAndKeptValuesOnTheNext) {
    {
        PrefStore& store = openStore();
        Menupage::Initializedatanow(store);
        EXPECT_EQ(store.getInt("Totallevelsunlocked"), 1);
        EXPECT_EQ(store.getInt("Totalcashavailable"), 1000);
        EXPECT_EQ(store.getString("Totalupgradeunlocked"), "10000");
        EXPECT_EQ(store.getString("Israted"), "false");
        EXPECT_EQ(store.getString("Isshared"), "false");
        EXPECT_EQ(store.getInt("Charcount_2"), 5);
        EXPECT_EQ(store.getInt("Charcount_3"), 7);
        EXPECT_EQ(store.getInt("Charcount_4"), 9);
        // 0 and the empty string are the values that a test of the value, rather than of the key,
        // would mistake for missing.
        store.setInt("Totalcashavailable", 0);
        store.setString("Totalupgradeunlocked", "");
    }
    // Lets go of the first store, so the second one reads what was written to dataDir.
    engine->services().remove<PrefStore>();
    PrefStore& again = openStore();
    Menupage::Initializedatanow(again);
    EXPECT_EQ(again.getInt("Totalcashavailable"), 0);  // a stored 0 is not reset
    EXPECT_EQ(again.getString("Totalupgradeunlocked"), "");
    EXPECT_FALSE(again.hasKey("sessioncount"));
}

TEST_F(BootTest, DummymenuShowsItsOverlayAndLoadsTheLevelByNumber) {
    openStore();
    auto* overlay = engine->createObject("Loading");
    auto* dummy = engine->createObject("List")->addComponent<Dummymenu>();
    // Has to be set before the first frame, in which the component hides it.
    dummy->Loadingset = overlay;
    engine->frame(kFrame);
    EXPECT_FALSE(overlay->activeSelf());  // hidden before the first frame
    dummy->Selectedlevel(7);
    EXPECT_TRUE(overlay->activeSelf());
    // Selectedlevel only asks for the load. The scene changes in the next frame, with the overlay
    // already showing.
    EXPECT_TRUE(engine->sceneLoadPending());
    engine->frame(kFrame);
    EXPECT_EQ(engine->sceneName(), "Level7_1");
}

TEST_F(BootTest, DummymenuNamesTheSceneItCouldNotLoadAndTheListStays) {
    useContent(GAME_TEST_CONTENT);
    auto* dummy = engine->createObject("List")->addComponent<Dummymenu>();
    dummy->Loadingset = engine->createObject("Loading");
    engine->frame(kFrame);
    // Starts capturing before the request, so an error logged at any point of the load is caught.
    LogCapture log;
    dummy->Selectedlevel(7);
    engine->frame(kFrame);
    EXPECT_TRUE(log.contains(LogLevel::Error, "content/scenes/Level7_1.json"));
    EXPECT_NE(engine->findObject("List"), nullptr);
}

TEST_F(BootTest, StartingALevelDirectlyPreparesTheStoreAndRefusesMissingLevels) {
    PrefStore& store = openStore();
    // A position other than zero shows both things: a refused start leaves it alone, and a
    // successful one clears it.
    UIcontrol::Savepos = Vec3(1, 2, 3);
    std::string error;
    EXPECT_FALSE(LevelStart::fromCommandLine(*engine, 16, 1, error));
    EXPECT_NE(error.find("there is no level 16"), std::string::npos) << error;
    EXPECT_FALSE(LevelStart::fromCommandLine(*engine, 1, 6, error));
    EXPECT_NE(error.find("there is no suit 6"), std::string::npos) << error;
    EXPECT_FALSE(store.hasKey("Totallevelsunlocked"));  // nothing prepared for a refused start
    EXPECT_TRUE(math::nearlyEqual(UIcontrol::Savepos, Vec3(1, 2, 3)));

    // The level comes first, then the suit: 14 and 2 give the scene Level14_1 and Playernumber 2.
    ASSERT_TRUE(LevelStart::fromCommandLine(*engine, 14, 2, error)) << error;
    EXPECT_EQ(engine->sceneName(), "Level14_1");
    EXPECT_EQ(Menupage::Levelselected, 14);
    EXPECT_EQ(UIcontrol::Playernumber, 2);
    EXPECT_EQ(store.getInt("Totallevelsunlocked"), 1);
    EXPECT_TRUE(math::nearlyEqual(UIcontrol::Savepos, Vec3(0.0f)));
}

TEST_F(BootTest, ALevelWhoseSceneIsMissingIsRefusedBeforeAnythingIsPrepared) {
    useContent(GAME_TEST_CONTENT);
    PrefStore& store = openStore();
    std::string error;
    // Level 14 and suit 2 pass the number checks, so this refusal comes from the scene file, which
    // must be looked for before the store is prepared.
    EXPECT_FALSE(LevelStart::fromCommandLine(*engine, 14, 2, error));
    EXPECT_NE(error.find("content/scenes/Level14_1.json"), std::string::npos) << error;
    EXPECT_FALSE(store.hasKey("Totallevelsunlocked"));
}

}  // namespace
}  // namespace ws
