/*
 * Checks the run counter and the rate flag that the facade keeps in the store, and that one facade
 * at a time is in use. The store's contents carry over from one startRun to the next, which lets a
 * single test play several program runs and compare the stored numbers between them.
 */
#include "engine/core/Log.h"
#include "tests/ads/AdFixture.h"

namespace ws::test {
namespace {

using RunCount = AdFixture;

TEST_F(RunCount, EachProgramRunCountsOnceHoweverOftenItsScenesReload) {
    for (int run = 1; run <= 3; ++run) {
        Engine& e = startRun();
        ASSERT_TRUE(e.loadSceneNow("Adscene"));
        // The scene carrying the facade comes back, and other scenes come and go.
        for (const char* scene : {"Plainscene", "Adscene", "Adscene", "Plainscene"}) {
            // A frame on both sides of the load lets a second facade from the scene remove itself
            // before the count.
            e.frame(kFrame);
            ASSERT_TRUE(e.loadSceneNow(scene));
            e.frame(kFrame);
            EXPECT_EQ(e.findComponents<AdManager>().size(), 1u) << "run " << run << " in " << scene;
        }
        // The counter equals the run number, so the four scene changes within the run added
        // nothing to it.
        EXPECT_EQ(store().getInt("sessioncount"), run);
        EXPECT_TRUE(store().hasKey("Rateclick"));
        EXPECT_EQ(store().getInt("Rateclick"), 0);
    }
}

TEST_F(RunCount, RateclickIsWrittenOnceTheLinkOpensAndStaysOneInLaterRuns) {
    startRun();
    AdManager* ads = makeFacade();
    ads->RateUS();
    EXPECT_EQ(device().urls.size(), 1u);
    EXPECT_EQ(store().getInt("Rateclick"), 1);
    EXPECT_EQ(store().getInt("sessioncount"), 1);

    // The second run makes a facade but does not call RateUS: the flag stays 1 and only the
    // counter moves, from 1 to 2.
    startRun();
    makeFacade();
    EXPECT_EQ(store().getInt("Rateclick"), 1);
    EXPECT_EQ(store().getInt("sessioncount"), 2);
}

TEST_F(RunCount, AStoredZeroOrAbsentCountStartsFromZero) {
    startRun();
    // A stored 0 gives 1, as an absent key does in the tests above, and 41 gives 42.
    store().setInt("sessioncount", 0);
    makeFacade();
    EXPECT_EQ(store().getInt("sessioncount"), 1);
    startRun();
    store().setInt("sessioncount", 41);
    store().setInt("Rateclick", 1);
    makeFacade();
    EXPECT_EQ(store().getInt("sessioncount"), 42);
    EXPECT_EQ(store().getInt("Rateclick"), 1);
}

TEST_F(RunCount, ASecondFacadeRemovesItsObjectAndLeavesTheFirstInUse) {
    Engine& e = startRun();
    AdManager* first = makeFacade("First");
    e.frame(kFrame);
    Object* secondObject = e.createObject("Second");
    // The Ref turns false once the object is destroyed, so it can still be tested when the raw
    // pointer no longer may be used.
    Ref<Object> second = secondObject;
    secondObject->addComponent<AdManager>();
    e.frame(kFrame);
    EXPECT_FALSE(second);
    EXPECT_EQ(AdManager::Instance(e), first);
    EXPECT_EQ(store().getInt("sessioncount"), 1);
    // The first survives a scene load; the facade found after it is still the same one.
    ASSERT_TRUE(e.loadSceneNow("Plainscene"));
    EXPECT_EQ(AdManager::Instance(e), first);
}

TEST_F(RunCount, NoFacadeAnywhereMeansNoInstanceAndNoAction) {
    Engine& e = startRun();
    ASSERT_TRUE(e.loadSceneNow("Plainscene"));
    EXPECT_EQ(AdManager::Instance(e), nullptr);
    // The facade is what writes the counter, so a run without one leaves the key absent, not zero.
    EXPECT_FALSE(store().hasKey("sessioncount"));
}

}  // namespace
}  // namespace ws::test
