/*
 * Checks the mip chain on the CPU alone, with texel values worked out by hand. Single halvings
 * show the rounding and the treatment of odd widths, and whole chains show the level sizes, where
 * they stop and that a flat colour survives every step.
 */
#include <gtest/gtest.h>

#include "engine/render/MipChain.h"

namespace ws {
namespace {

TEST(MipChain, EvenSizesAverageEachTwoByTwoBlockRowsFirst) {
    Image img(4, 2);
    img.set(0, 0, {0, 10, 255, 255});
    img.set(1, 0, {1, 10, 255, 0});
    img.set(0, 1, {0, 11, 255, 0});
    img.set(1, 1, {1, 11, 254, 0});
    img.set(2, 0, {200, 200, 200, 200});  // the right block: a flat colour stays itself
    img.set(3, 0, {200, 200, 200, 200});
    img.set(2, 1, {200, 200, 200, 200});
    img.set(3, 1, {200, 200, 200, 200});
    // Alpha shows the two steps: the top row's (255 + 0) / 2 rounds up to 128, the lower row gives
    // 0, and their average is 64.
    Image half = MipChain::halved(img);
    ASSERT_EQ(half.width(), 2);
    ASSERT_EQ(half.height(), 1);
    const Rgba8 left = half.at(0, 0), right = half.at(1, 0);
    EXPECT_EQ(left.r, 1);  // rows 1 and 1
    EXPECT_EQ(left.g, 11);  // rows 10 and 11: 10.5 rounds up
    EXPECT_EQ(left.b, 255);  // rows 255 and 254.5 -> 255
    EXPECT_EQ(left.a, 64);  // rows 128 and 0
    EXPECT_EQ(right.r, 200);
    EXPECT_EQ(right.a, 200);
}

TEST(MipChain, RunsDownToOnePixelOrTheLevelAskedFor) {
    struct Case {
        int w, h, maxLevel;
        std::vector<std::pair<int, int>> sizes;
    };
    // Odd sizes round down (5x3 to 2x1) and a side that has reached 1 stays there while the other
    // shrinks. The source is not in the list, so a single pixel or an empty image gives no levels;
    // maxLevel counts the levels below the source.
    const Case cases[] = {
        {8, 2, 1000, {{4, 1}, {2, 1}, {1, 1}}},
        {5, 3, 1000, {{2, 1}, {1, 1}}},
        {1024, 1024, 2, {{512, 512}, {256, 256}}},
        {1, 1, 1000, {}},
        {0, 0, 1000, {}},
    };
    for (const Case& c : cases) {
        const std::vector<Image> levels = MipChain::of(Image(c.w, c.h), c.maxLevel);
        // Has to stop the test on a mismatch, because the loop indexes the expected sizes by
        // level.
        ASSERT_EQ(levels.size(), c.sizes.size()) << c.w << "x" << c.h;
        for (size_t i = 0; i < levels.size(); ++i) {
            EXPECT_EQ(levels[i].width(), c.sizes[i].first) << c.w << "x" << c.h << " level " << i + 1;
            EXPECT_EQ(levels[i].height(), c.sizes[i].second) << c.w << "x" << c.h << " level " << i + 1;
        }
    }
}

TEST(MipChain, OddSizesKeepAFlatColourAndStayInsideTheirNeighbours) {
    // Both sides are odd, and the next level, 3x2, has an odd width again.
    Image flat(7, 5, Rgba8{90, 120, 30, 255});
    for (const Image& level : MipChain::of(flat))
        for (int y = 0; y < level.height(); ++y)
            for (int x = 0; x < level.width(); ++x) {
                const Rgba8 p = level.at(x, y);
                EXPECT_EQ(p.r, 90);
                EXPECT_EQ(p.g, 120);
            }
    // A left-to-right ramp halves into a ramp: no texel outside the range it came from.
    Image ramp(9, 1);
    // Values run from 0 to 240 in steps of 30 and so fit a byte.
    for (int x = 0; x < 9; ++x) ramp.set(x, 0, Rgba8{static_cast<std::uint8_t>(x * 30), 0, 0, 255});
    Image half = MipChain::halved(ramp);
    ASSERT_EQ(half.width(), 4);
    // Nine texels shrink to four, so they don't pair up evenly; the halves must still rise
    // strictly from left to right.
    for (int x = 1; x < 4; ++x) EXPECT_GT(half.at(x, 0).r, half.at(x - 1, 0).r);
    EXPECT_GE(half.at(0, 0).r, 0);
    EXPECT_LE(half.at(3, 0).r, 240);
}

}  // namespace
}  // namespace ws
