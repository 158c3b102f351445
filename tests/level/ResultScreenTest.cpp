// The level-complete screen (grading, award, leaving) and the interstitials
// asked for on the way out of a level.
#include "engine/core/Object.h"
#include "engine/prefs/PrefStore.h"
#include "game/level/Levelcomplete.h"
#include "game/level/UIcontrol.h"
#include "game/menu/Menupage.h"
#include "tests/level/LevelFixture.h"

namespace ws::test {
namespace {

using ResultScreenTest = LevelFixture;

// The second argument is the time left, not the time used. With a limit of 120, 59 s used leaves
// 61, more than half, for three stars; exactly 60 left gives two. 79 s used leaves 41, more than a
// third, for two stars; exactly 40 left gives one. Running over the limit, with -10 left, still
// gives one.
TEST(StarsTest, ThresholdsAreStrictShares) {
    struct Case {
        float elapsed;
        int stars;
    };
    for (Case c : {Case{0, 3}, Case{59, 3}, Case{60, 2}, Case{79, 2}, Case{80, 1}, Case{119, 1}, Case{130, 1}}) {
        EXPECT_EQ(Levelcomplete::starsFor(120, 120 - c.elapsed), c.stars) << c.elapsed;
    }
}

// Fractions are cut off, not rounded: 119.7 s reads 01:59, not 02:00.
TEST(StarsTest, ElapsedTextIsMinutesAndWholeSeconds) {
    struct Case {
        float elapsed;
        const char* shown;
    };
    for (Case c : {Case{119.7f, "01:59"}, Case{61, "01:01"}, Case{5.2f, "00:05"}, Case{0, "00:00"},
                   Case{600.5f, "10:00"}}) {
        EXPECT_EQ(Levelcomplete::elapsedText(c.elapsed), c.shown) << c.elapsed;
    }
}

class CompleteScreen : public LevelFixture {
protected:
    // Plays level 3 (120 s, score 500) and opens its complete screen after `elapsed` s.
    void finishAfter(float elapsed) {
        play(3);
        // The time has to be in place before the panel is switched on, because switching it on
        // does the grading at once; the tests read the stars with no frame in between.
        UIcontrol::_Finishedtime = elapsed;
        engine.findObject("/Hud/Complete")->setActive(true);
        screen = engine.findObject("/Hud/Complete")->getComponent<Levelcomplete>();
    }
    Levelcomplete* screen = nullptr;
};

// 61 s of 120 leaves 59, just under half but over a third, so two stars. Pay is checked as a gain
// over the cash read beforehand, so the starting balance does not matter.
TEST_F(CompleteScreen, GradesShowsTheTimeAndScoreAndPays) {
    const int cash = store->getInt(Menupage::Totalcashavailable);
    finishAfter(61.0f);
    EXPECT_EQ(screen->starcount, 2);
    EXPECT_EQ(log->count("2"), 1);
    EXPECT_EQ(text("/Hud/Complete/Time"), "01:01");
    EXPECT_EQ(text("/Hud/Complete/Score"), "500");
    EXPECT_EQ(store->getInt(Menupage::Totalcashavailable), cash + 500);
    EXPECT_TRUE(Menupage::Islevelcomplete);
    EXPECT_FALSE(active("/Hud/Complete/Rate"));
    EXPECT_FALSE(active("/Hud/Complete/Share"));
}

TEST_F(CompleteScreen, ThreeStarsLogTheElapsedTime) {
    // 60.5 s are left, just over half of 120.
    finishAfter(59.5f);  // the line reads "3" then the elapsed time
    EXPECT_EQ(screen->starcount, 3);
    EXPECT_EQ(log->count("359.5"), 1);
}

TEST_F(CompleteScreen, EarnedStarsShowAndEveryStarSpins) {
    finishAfter(70.0f);
    ASSERT_EQ(screen->starcount, 2);
    EXPECT_TRUE(active("/Hud/Complete/Star0"));
    EXPECT_TRUE(active("/Hud/Complete/Star1"));
    EXPECT_FALSE(active("/Hud/Complete/Star2"));
    // 13 frames put the stars 0.11 s into the spin. The bounds of 1 and 359 degrees rule out a
    // star at rest, whichever way it turns.
    runFor(0.26f);  // 0.15 s delay, then half of the 0.25 s spin
    for (const char* star : {"/Hud/Complete/Star0", "/Hud/Complete/Star1", "/Hud/Complete/Star2"}) {
        const float z = engine.findObject(star)->transform().eulerAngles().z;
        EXPECT_GT(z, 1.0f) << star;
        EXPECT_LT(z, 359.0f) << star;
    }
    // 0.56 s in total is past the end of the spin at 0.4 s. The third star was not earned and
    // stays hidden, yet its rotation still runs and has to come back to zero.
    runFor(0.3f);
    EXPECT_NEAR(engine.findObject("/Hud/Complete/Star2")->transform().eulerAngles().z, 0.0f, 1e-2);
}

// Playing level 3 with 3 open unlocks 4, while playing level 2 with 4 open leaves 4.
TEST_F(CompleteScreen, UnlocksOnlyWhenTheHighestOpenLevelWasPlayed) {
    struct Case {
        int level;
        int unlocked;
        int after;
    };
    for (Case c : {Case{15, 15, 16}, Case{3, 3, 4}, Case{2, 4, 4}, Case{1, 1, 2}}) {
        store->setInt(Menupage::Totallevelsunlocked, c.unlocked);
        play(3);
        // play() has just set the chosen level to 3, so the case's own level must be written after
        // it and before the panel opens.
        Menupage::Levelselected = c.level;
        UIcontrol::_Finishedtime = 30;
        engine.findObject("/Hud/Complete")->setActive(true);
        EXPECT_EQ(store->getInt(Menupage::Totallevelsunlocked), c.after) << c.level;
    }
}

// With 9 levels open, level 3 is a replay: the cash goes to 500 and then 1000, while the unlocked
// count stays at 9.
TEST_F(CompleteScreen, EveryCompletionPaysAlsoOnReplays) {
    store->setInt(Menupage::Totalcashavailable, 0);
    store->setInt(Menupage::Totallevelsunlocked, 9);
    for (int run = 1; run <= 2; ++run) {
        play(3);
        engine.findObject("/Hud/Complete")->setActive(true);
        EXPECT_EQ(store->getInt(Menupage::Totalcashavailable), 500 * run);
    }
    EXPECT_EQ(store->getInt(Menupage::Totallevelsunlocked), 9);
}

TEST_F(CompleteScreen, NextGoesHomeAskingForTheInterstitialTwice) {
    finishAfter(30.0f);
    runFor(1.0f);  // the first interstitial has loaded
    // Drops the lines of the first load, so the counts below cover only what Next causes.
    log->clear();
    ASSERT_TRUE(click("/Hud/Complete/Next"));
    EXPECT_EQ(engine.sceneName(), "Menu");
    EXPECT_EQ(log->count("Show Ad"), 2);
    EXPECT_TRUE(active("/Ads"));
    EXPECT_TRUE(Menupage::Islevelcomplete);
    // With the frame inside click(), this is 1.92 s after the asks, just short of the 2 s reload
    // delay; the next 0.2 s crosses it.
    runFor(1.9f);
    EXPECT_EQ(log->count("Ads: loading an interstitial"), 0);
    runFor(0.2f);
    EXPECT_GE(log->count("Ads: loading an interstitial"), 1);
}

// Both asks fall due in the same frame; the first reload must cancel the other.
TEST_F(CompleteScreen, NextsTwoAsksReloadOnce) {
    finishAfter(30.0f);
    runFor(1.0f);
    log->clear();
    ASSERT_TRUE(click("/Hud/Complete/Next"));
    // Long enough for a second reload to show up in the count, had it not been cancelled.
    runFor(5.0f);
    EXPECT_EQ(log->count("Ads: loading an interstitial"), 1);
}

TEST_F(CompleteScreen, RateOpensTheStoreAppAndGoesHomeAsAPlainReturn) {
    finishAfter(30.0f);
    // Called directly, because the complete screen can come up with its Rate button hidden.
    screen->Ratenow();
    ASSERT_EQ(device->opened.size(), 1u);
    // Searching backwards from position 0 can only match at the start, so this tests the link's
    // prefix and leaves the app id open.
    EXPECT_EQ(device->opened[0].rfind("market://details?id=", 0), 0u) << device->opened[0];
    EXPECT_EQ(store->getString(Menupage::Israted), "true");
    // Finishing the level had set this flag, so leaving through Rate must clear it, unlike leaving
    // through Next.
    EXPECT_FALSE(Menupage::Islevelcomplete);
    frames(1);
    EXPECT_EQ(engine.sceneName(), "Menu");
}

TEST_F(ResultScreenTest, RestartsAndHomeAskForAnInterstitialEachWithOneReloadPerWindow) {
    play(3);
    runFor(1.0f);
    log->clear();
    hud().Resetlevl();  // no save pose: reload
    frames(1);
    runFor(1.0f);
    // This second ask comes about 1 s after the first, so the check at 2.04 s is past the first
    // one's delay but not past its own.
    hud().Resetlevl();
    frames(1);
    EXPECT_EQ(log->count("Show Ad"), 2);
    // Both requests fall inside the first one's 2 s window: one reload, 2 s after the first.
    runFor(1.0f);
    EXPECT_EQ(log->count("Ads: loading an interstitial"), 1);
    // Now well past 2 s after the second ask too: it must not have added a reload of its own.
    runFor(3.0f);
    EXPECT_EQ(log->count("Ads: loading an interstitial"), 1);

    // The earlier window is over, so going home opens a new one with its own single reload.
    log->clear();
    hud().Gotohome();
    frames(1);
    EXPECT_EQ(log->count("Show Ad"), 1);
    runFor(2.1f);
    EXPECT_EQ(log->count("Ads: loading an interstitial"), 1);
}

TEST_F(ResultScreenTest, TheFailScreensButtonsRetryAndGoHome) {
    play(3);
    engine.findObject("/Hud/Fail")->setActive(true);
    ASSERT_TRUE(click("/Hud/Fail/Retry"));
    frames(1);
    EXPECT_EQ(engine.sceneName(), "Level3_1");
    // The scene name is the same before and after a retry, so the hidden panel is what shows that
    // the level was really loaded anew.
    EXPECT_FALSE(active("/Hud/Fail"));
    engine.findObject("/Hud/Fail")->setActive(true);
    ASSERT_TRUE(click("/Hud/Fail/Home"));
    EXPECT_EQ(engine.sceneName(), "Menu");
}

}  // namespace
}  // namespace ws::test
