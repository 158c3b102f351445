/*
 * Puts the four side pages through the same opening and closing slide and checks position and
 * active state after each frame. A page waits 0.25 s at x = -1500, reaches its shown place by 0.6
 * s, and on closing is back and switched off after 0.15 s. The table gives each page's path,
 * method names and resting place, and the methods are called by name through the fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/menu/MenuFixture.h"

namespace ws::test {
namespace {

// Every side page shares the slide; only the curve it leaves on differs.
struct Page {
    const char* path;
    const char* open;
    const char* close;
    float shownX;         // where the test scene places it
    bool closesInBack;  // leaves with a wind-up to the right instead of overshooting -1500
};

const Page kPages[] = {
    {"Canvas/Levels", "Levelsopen", "Levelsclose", 40.0f, true},
    {"Canvas/Upgrade", "Upgradeopen", "Upgradeclose", -20.0f, true},
    {"Canvas/Store", "Storeopen", "Storeclose", 0.0f, false},
    {"Canvas/Settings", "Settingsopen", "Settingsclose", 25.0f, false},
};

class PageSlideTest : public MenuFixture, public ::testing::WithParamInterface<Page> {};

TEST_P(PageSlideTest, WaitsOffScreenOpensAfterAQuarterSecondWithOvershootAndClosesInAFifteenth) {
    const Page& page = GetParam();
    load();
    run(0.1f);
    EXPECT_FLOAT_EQ(localX(page.path), -1500.0f);
    EXPECT_FALSE(active(page.path));

    // The page has switched itself off by now, so it is made active before its opening method is
    // called.
    find(page.path).setActive(true);
    call(page.path, page.open);
    float maxX = -1e9f;
    for (int i = 1; i <= 70; ++i) {
        frame();
        const float t = i * kFrame;
        const float x = localX(page.path);
        maxX = std::max(maxX, x);
        // The small margin leaves out the frame that falls on the limit itself, where float
        // rounding could decide either way: frame 24 is still checked here, frame 25 is not.
        if (t < 0.25f - 1e-4f) {
            EXPECT_FLOAT_EQ(x, -1500.0f) << "still waiting at " << t;
        }
        if (t >= 0.6f + 1e-4f) {
            EXPECT_NEAR(x, page.shownX, 1e-3f) << "settled at " << t;
        }
        if (t > 0.26f && t < 0.59f) {
            EXPECT_GT(x, -1500.0f) << "moving at " << t;
        }
    }
    // For a page shown at 40, some frame must have been beyond 41.
    EXPECT_GT(maxX, page.shownX + 1.0f) << "ease-out-back overshoots the shown position";
    EXPECT_TRUE(active(page.path));

    call(page.path, page.close);
    float minX = 1e9f, maxCloseX = -1e9f;
    for (int i = 1; i <= 20; ++i) {
        frame();
        const float t = i * kFrame;
        minX = std::min(minX, localX(page.path));
        maxCloseX = std::max(maxCloseX, localX(page.path));
        // Frames 1 to 14 must find the page active and frames 16 to 20 inactive. Frame 15 falls on
        // the limit and is left unjudged.
        if (t < 0.15f - 1e-4f) {
            EXPECT_TRUE(active(page.path)) << "deactivated early at " << t;
        }
        if (t >= 0.15f + 1e-4f) {
            EXPECT_FALSE(active(page.path)) << "still active at " << t;
            EXPECT_NEAR(localX(page.path), -1500.0f, 1e-3f);
        }
    }
    // The two curves overshoot at opposite ends: one goes right of the shown place before leaving,
    // the other goes left of -1500 before settling there.
    if (page.closesInBack) {
        EXPECT_GT(maxCloseX, page.shownX + 1.0f) << "ease-in-back winds up first";
        EXPECT_GE(minX, -1500.0f - 1e-3f);
    } else {
        EXPECT_LT(minX, -1501.0f) << "ease-out-back overshoots the parking place";
    }
}

TEST_P(PageSlideTest, ASecondCloseWithinTheSlideLeavesOneDeactivationTimedFromIt) {
    const Page& page = GetParam();
    load();
    find(page.path).setActive(true);
    call(page.path, page.open);
    run(0.7f);
    call(page.path, page.close);
    run(0.1f);
    // The first deactivation would fall at 0.15 s. This call moves it to 0.1 + 0.15 = 0.25 s,
    // between the checks at 0.2 s and 0.26 s.
    call(page.path, page.close);
    run(0.1f);  // 0.2 s after the first close, 0.1 s after the second
    EXPECT_TRUE(active(page.path)) << "the first close's Disableit was not cancelled";
    run(0.06f);
    EXPECT_FALSE(active(page.path));
    // Opened again, it stays open: no stale Disableit is left to fire.
    find(page.path).setActive(true);
    call(page.path, page.open);
    run(1.0f);
    EXPECT_TRUE(active(page.path));
}

INSTANTIATE_TEST_SUITE_P(Pages, PageSlideTest, ::testing::ValuesIn(kPages), [](const auto& info) {
    // Test names may not contain a slash, so "Canvas/Levels" becomes "Levels".
    std::string name = info.param.path;
    return name.substr(name.find('/') + 1);
});

}  // namespace
}  // namespace ws::test
