// --course-map: a picture of the level from above, with the flown path when something flies it.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/App.h"
#include "app/GameSetup.h"
#include "engine/render/Image.h"
#include "tests/support/ClassValues.h"
#include "tests/support/GameRun.h"

namespace ws {
namespace {

class CourseMapTest : public ::testing::Test {
protected:

    Options options(const std::string& name) const {
        test::resetClassValues();
        Options o;
        o.headless = true;
        o.dataDir = (dir / ("data-" + name)).string();
        o.contentDir = GameSetup::contentDir(Options{}).string();
        for (const auto& d : GameSetup::assetDirs(Options{})) o.assetDirs.push_back(d.string());
        o.level = 4;
        o.courseMap = (dir / (name + ".png")).string();
        return o;
    }
    test::TempFolder folder{"map"};
    const std::filesystem::path& dir = folder.path();
};

// Counts pixels of a ring's yellow and of the path's colours away from the marks.
struct Colours {
    int ringYellow = 0, pathBlueToGreen = 0;
};
Colours count(const Image& img) {
    Colours c;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const Rgba8 p = img.at(x, y);
            if (p.r > 240 && p.g > 200 && p.g < 230 && p.b < 60) ++c.ringYellow;
            if (p.r < 80 && p.g > 150 && p.b > 150) ++c.pathBlueToGreen;  // the slow end: cyan
        }
    return c;
}

TEST_F(CourseMapTest, MapsTheLevelAndDrawsTheFlownPathOverIt) {
    Options plain = options("plain");
    ASSERT_EQ(App(plain).run(), 0);
    auto still = Image::loadPng(*plain.courseMap);
    ASSERT_TRUE(still);
    EXPECT_EQ(still->width(), 1800);  // the long way along the flight
    EXPECT_GT(still->height(), 300);
    EXPECT_GT(count(*still).ringYellow, 5 * 40);  // five rings of level 4, each a yellow circle

    Options flown = options("flown");
    flown.autopilot = true;
    flown.seconds = 25;
    ASSERT_EQ(App(flown).run(), 0);
    auto path = Image::loadPng(*flown.courseMap);
    ASSERT_TRUE(path);
    // The rings it flew through are still marked, and the speed legend's slow end shows.
    EXPECT_GT(count(*path).ringYellow, 5 * 40);
    EXPECT_GT(count(*path).pathBlueToGreen, count(*still).pathBlueToGreen + 50);
}

TEST_F(CourseMapTest, AnUnwritableFileFailsTheRunNamingIt) {
    Options o = options("x");
    o.courseMap = (dir / "no-such-folder" / "map.png").string();
    EXPECT_EQ(App(o).run(), 1);
}

}  // namespace
}  // namespace ws
