/*
 * Checks when interstitials are shown, used up and loaded again, and how cards and banners appear
 * on screen. The plain fixture has no UI, so a show opens and closes at once. InterstitialCard
 * adds a UI system and the cards, where a show lasts until its button is pressed. Both begin with
 * ads already loaded, and the tests step frames and compare the log, the event list and the
 * controller's state.
 */
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/AdCards.h"
#include "tests/ads/AdFixture.h"

namespace ws::test {
namespace {

// Log text by which the window test counts loads.
constexpr const char* kLoading = "Ads: loading an interstitial";

class Interstitial : public AdFixture {
protected:
    void SetUp() override {
        startRun();
        ads = makeFacade();
        controller = &startAds();
    }
    AdManager* ads = nullptr;
    AdController* controller = nullptr;
};

struct ShowCase {
    const char* name;
    std::vector<double> showsAt;    // seconds after the first show
    std::vector<double> reloadsAt;  // expected interstitial loads, same clock
};

void PrintTo(const ShowCase& c, std::ostream* os) { *os << c.name; }

class ReloadWindow : public Interstitial, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(ReloadWindow, OneReloadPerTwoSecondsAfterTheFirstShowInIt) {
    const ShowCase& c = GetParam();
    LogCapture log;
    double start = engine().time().time();
    size_t nextShow = 0;
    std::vector<double> loads;
    int seen = 0;
    while (engine().time().time() - start < 8.0) {
        double now = engine().time().time() - start;
        // The slack lets a show fall on its intended frame when the summed frame times come out
        // slightly short.
        if (nextShow < c.showsAt.size() && now + 1e-6 >= c.showsAt[nextShow]) {
            ads->ShowInterstitial();
            ++nextShow;
        }
        engine().frame(kFrame);
        // The time is read after the frame, so a load can be noted a little late; the check below
        // allows two frames.
        for (int n = log.count(kLoading); seen < n; ++seen) loads.push_back(engine().time().time() - start);
    }
    // Must stop the test on a mismatch, since the loop uses the same index for both lists.
    ASSERT_EQ(loads.size(), c.reloadsAt.size());
    for (size_t i = 0; i < loads.size(); ++i) EXPECT_NEAR(loads[i], c.reloadsAt[i], 2 * kFrame) << i;
    EXPECT_EQ(log.count("Show Ad"), static_cast<int>(c.showsAt.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Shows, ReloadWindow,
    ::testing::Values(ShowCase{"Once", {0.0}, {2.0}}, ShowCase{"TwiceOneSecondApart", {0.0, 1.0}, {2.0}},
                      ShowCase{"ThreeInTheWindow", {0.0, 0.5, 1.9}, {2.0}},
                      ShowCase{"SecondAfterTheReload", {0.0, 2.5}, {2.0, 4.5}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Interstitial, ShowLogsShowAdAsAnErrorAndUsesUpTheLoadedAd) {
    LogCapture log;
    ads->ShowInterstitial();
    EXPECT_TRUE(log.contains(LogLevel::Error, "Show Ad"));
    EXPECT_TRUE(log.contains("Ads: interstitial shown (no screen in this run)"));
    EXPECT_EQ(events, (std::vector<AdEvent>{AdEvent::InterstitialOpened, AdEvent::InterstitialClosed}));
    EXPECT_FALSE(controller->interstitialReady());
    // A second show right after finds nothing to show, but still asks for a reload.
    events.clear();
    ads->ShowInterstitial();
    EXPECT_TRUE(log.contains("Ads: no interstitial ready"));
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(ads->isInvoking("RequestInterstitial"));
    // The reload wait, then the load itself, with two frames to spare.
    runFor(2.0 + controller->loadDelay + 2 * kFrame);
    EXPECT_TRUE(controller->interstitialReady());
    EXPECT_EQ(events, std::vector<AdEvent>{AdEvent::InterstitialLoaded});
}

TEST_F(Interstitial, ARequestDropsTheAdOnItsWayAndLoadsAfresh) {
    ads->ShowInterstitial();
    runFor(2.0 + 0.5);  // reload asked at 2 s, half way there
    ads->RequestInterstitial();
    // Now 0.4 s past the moment the first load would have been ready, and 0.1 s before the second
    // one is.
    runFor(controller->loadDelay - 0.1);
    EXPECT_FALSE(controller->interstitialReady());  // the first load was dropped
    runFor(0.1 + 2 * kFrame);
    EXPECT_TRUE(controller->interstitialReady());
    EXPECT_EQ(std::count(events.begin(), events.end(), AdEvent::InterstitialLoaded), 1);
}

class InterstitialCard : public Interstitial {
protected:
    void SetUp() override {
        // The base goes first because it creates the engine that the UI system needs.
        Interstitial::SetUp();
        ui = std::make_shared<ui::UiSystem>(engine());
        engine().services().add<ui::UiSystem>(ui);
        engine().addSystem(ui.get());
        cards = AdCards::install(engine());
    }
    // The engine was given a raw pointer, so the system is taken out while both still exist.
    void TearDown() override { engine().removeSystem(ui.get()); }
    std::shared_ptr<ui::UiSystem> ui;
    AdCards* cards = nullptr;
};

TEST_F(InterstitialCard, TheCardStaysUpAcrossASceneLoadUntilItsCloseButtonIsPressed) {
    // Leaving a level: the scene load and the show come in the same frame.
    engine().loadScene("Plainscene");
    ads->ShowInterstitial();
    engine().frame(kFrame);
    ASSERT_EQ(engine().sceneName(), "Plainscene");
    ASSERT_NE(cards->card(), nullptr);
    EXPECT_EQ(events, std::vector<AdEvent>{AdEvent::InterstitialOpened});
    EXPECT_TRUE(controller->showing());
    // It covers the whole screen above everything else.
    ASSERT_EQ(ui->canvases().size(), 1u);
    EXPECT_EQ(ui->hitTest(Vec2(640.0f, 360.0f)), engine().findObject("Adcard/Backdrop"));
    // runFor counts unscaled time, so it ends even though the card holds the time scale at 0.
    runFor(3.0);
    EXPECT_NE(cards->card(), nullptr);
    // The game stands still under the card, its delayed calls with it: no reload yet.
    EXPECT_EQ(engine().time().timeScale(), 0.0f);
    EXPECT_EQ(events.back(), AdEvent::InterstitialOpened);

    ASSERT_TRUE(ui->click("Adcard/Close"));
    // The close event arrives with the click itself; the card object is checked one frame later.
    EXPECT_EQ(events.back(), AdEvent::InterstitialClosed);
    EXPECT_EQ(std::count(events.begin(), events.end(), AdEvent::InterstitialClosed), 1);
    engine().frame(kFrame);
    EXPECT_EQ(cards->card(), nullptr);
    EXPECT_EQ(engine().findObject("Adcard"), nullptr);
    EXPECT_FALSE(controller->showing());
    EXPECT_EQ(engine().time().timeScale(), 1.0f);
    // Covers the 2 s wait, which starts to run again when the time scale is back at 1, and the
    // load after it.
    runFor(3.0);
    EXPECT_EQ(events.back(), AdEvent::InterstitialLoaded);  // the reload, 2 s of running game later
}

TEST_F(InterstitialCard, BannerIsReplacedNotStackedAndHidingWithoutOneDoesNothing) {
    LogCapture log;
    ads->HideBanner();
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(events.empty());

    ads->ShowBanner();
    ads->ShowBanner();
    engine().frame(kFrame);
    EXPECT_TRUE(controller->hasBanner());
    EXPECT_EQ(ui->canvases().size(), 1u);
    // Two load events but one canvas: the second banner took the place of the first.
    EXPECT_EQ(std::count(events.begin(), events.end(), AdEvent::BannerLoaded), 2);
    ads->HideBanner();
    engine().frame(kFrame);
    EXPECT_FALSE(controller->hasBanner());
    EXPECT_EQ(cards->banner(), nullptr);
    EXPECT_TRUE(ui->canvases().empty());
}

}  // namespace
}  // namespace ws::test
