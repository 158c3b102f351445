/*
 * Plays a rewarded ad from the facade's ShowRewarded call through the controller to the card on
 * screen, then checks the recorded events, the log and the countdown text. The fixture starts a
 * run, makes a facade and starts the ads. A test that wants a card must also call withCards,
 * because a show without it takes the path that has no screen and earns no reward.
 */
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/AdCards.h"
#include "tests/ads/AdFixture.h"

namespace ws::test {
namespace {

// Stands in for the scene's listeners of the controller's events.
class EventWitness : public Component {
public:
    // Static because the scene loader creates the witness, so the test holds no pointer to it. The
    // list outlives a run and has to be cleared before use.
    inline static std::vector<std::string> heard;
    void Earned() { heard.push_back("earned"); }
    void Closed() { heard.push_back("closed"); }
};

class Rewarded : public AdFixture {
protected:
    void SetUp() override {
        startRun();
        ads = makeFacade();
        controller = &startAds();
    }
    // Installs into the engine that engine() returns at the moment of the call, so a test that
    // starts its own run calls this afterwards. The UI system is registered before the cards are
    // installed.
    void withCards() {
        ui = std::make_shared<ui::UiSystem>(engine());
        engine().services().add<ui::UiSystem>(ui);
        engine().addSystem(ui.get());
        cards = AdCards::install(engine());
    }
    // The engine holds the UI system by raw pointer, and this class's members are destroyed before
    // the base fixture, so the system has to be taken out here.
    void TearDown() override {
        if (ui) engine().removeSystem(ui.get());
    }
    std::string countdownText() {
        Object* o = engine().findObject("Adcard/Countdown");
        return o ? o->getComponent<ui::Text>()->text : "";
    }
    AdManager* ads = nullptr;
    AdController* controller = nullptr;
    std::shared_ptr<ui::UiSystem> ui;
    AdCards* cards = nullptr;
};

TEST_F(Rewarded, TheCardCountsFiveSecondsDownThenReportsTheRewardAndCloses) {
    withCards();
    LogCapture log;
    ads->ShowRewarded();
    engine().frame(kFrame);
    EXPECT_EQ(events, std::vector<AdEvent>{AdEvent::RewardedOpened});
    EXPECT_EQ(countdownText(), "Reward in 5");
    runFor(4.0);
    EXPECT_EQ(countdownText(), "Reward in 1");
    runFor(0.9);
    EXPECT_EQ(events.size(), 1u);  // not a moment early
    // The waits of 4.0, 0.9 and 0.1 add up to the five seconds; two spare frames keep rounding
    // from deciding the result.
    runFor(0.1 + 2 * kFrame);
    EXPECT_EQ(events, (std::vector<AdEvent>{AdEvent::RewardedOpened, AdEvent::RewardEarned, AdEvent::RewardedClosed}));
    EXPECT_TRUE(log.contains("Ads: reward earned, amount 1"));
    engine().frame(kFrame);
    EXPECT_EQ(cards->card(), nullptr);
    EXPECT_FALSE(controller->showing());
}

TEST_F(Rewarded, TheCountdownRunsOnRealTimeWhileTheGameIsFrozen) {
    withCards();
    // At scale 0 a countdown on scaled time would stay at five and the reward would not come.
    engine().time().setTimeScale(0);
    ads->ShowRewarded();
    runFor(5.0 + 2 * kFrame);
    EXPECT_EQ(std::count(events.begin(), events.end(), AdEvent::RewardEarned), 1);
}

TEST_F(Rewarded, OnlyTheAdLoadedAtStartIsEverShown) {
    withCards();
    ads->ShowRewarded();
    runFor(5.0 + 2 * kFrame);
    // Cleared so that the empty list at the end speaks for the second show alone.
    events.clear();
    ads->RequestRewarded();  // does nothing, as the design has it
    runFor(3.0);
    LogCapture log;
    ads->ShowRewarded();
    engine().frame(kFrame);
    EXPECT_TRUE(log.contains("Ads: no rewarded ad ready"));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(cards->card(), nullptr);
}

TEST_F(Rewarded, WithoutAScreenTheShowIsLoggedAndNoRewardIsReported) {
    LogCapture log;
    ads->ShowRewarded();
    // Longer than the five-second countdown, so a reward from a hidden card would have been
    // recorded by now.
    runFor(6.0);
    EXPECT_TRUE(log.contains("Ads: rewarded ad shown (no screen in this run)"));
    EXPECT_EQ(events, (std::vector<AdEvent>{AdEvent::RewardedOpened, AdEvent::RewardedClosed}));
    EXPECT_EQ(engine().findObject("Adcard"), nullptr);
}

TEST_F(Rewarded, BeforeTheFirstLoadNothingIsShown) {
    // This run leaves out startAds, so ShowRewarded is called before the controller's loadDelay
    // has passed.
    startRun();
    makeFacade()->ShowRewarded();
    engine().frame(kFrame);
    ASSERT_TRUE(AdController::obj);
    EXPECT_FALSE(AdController::obj->showing());
    runFor(AdController::obj->loadDelay + 2 * kFrame);
    EXPECT_TRUE(AdController::obj->rewardedReady());
}

TEST_F(Rewarded, AControllerInTheSceneIsTheOneUsedAndCallsItsSceneListeners) {
    // The scene names the witness and its methods by string, so they are registered before it
    // loads.
    TypeRegistry::instance().add<EventWitness>("EventWitness").method("Earned", &EventWitness::Earned).method(
        "Closed", &EventWitness::Closed);
    EventWitness::heard.clear();
    Engine& e = startRun();
    withCards();
    ASSERT_TRUE(e.loadSceneNow("Adwired"));
    runFor(0.5);  // the scene's controller loads faster than the default
    ASSERT_TRUE(AdController::obj);
    EXPECT_EQ(&AdController::obj->object(), e.findObject("Controller"));
    // A count of one shows that no default controller was added beside the scene's own.
    EXPECT_EQ(e.findComponents<AdController>().size(), 1u);
    ASSERT_TRUE(AdController::obj->rewardedReady());
    AdManager::Instance(e)->ShowRewarded();
    runFor(2.0 + 2 * kFrame);
    EXPECT_EQ(EventWitness::heard, (std::vector<std::string>{"earned", "closed"}));
}

TEST_F(Rewarded, RevisitingASceneWithAKeptControllerLeavesOneControllerObject) {
    Engine& e = startRun();
    for (int visit = 0; visit < 3; ++visit) {
        // Each visit could add another copy of the kept object; the frames after the load give a
        // surplus one time to go.
        ASSERT_TRUE(e.loadSceneNow("Adkept"));
        runFor(2 * kFrame);
    }
    EXPECT_EQ(e.findObjectsWithTag("Keptad").size(), 1u);
    EXPECT_EQ(e.findComponents<AdController>().size(), 1u);
}

}  // namespace
}  // namespace ws::test
