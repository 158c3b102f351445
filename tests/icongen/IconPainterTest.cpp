#include <gtest/gtest.h>

#include "tools/icongen/IconPainter.h"

namespace icongen {
namespace {

struct Px {
    int r, g, b, a;
};

Px at(const std::vector<std::uint8_t>& img, int size, int x, int y) {
    const std::uint8_t* p = &img[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

TEST(IconPainter, IsTheSameEveryTime) { EXPECT_EQ(paintIcon(48), paintIcon(48)); }

// At every installed size: transparent corners (a rounded square), an opaque
// middle, and the orange wing still there at the smallest size.
TEST(IconPainter, EverySizeShowsTheRoundedSquareAndTheWing) {
    for (int size : {16, 32, 256}) {
        SCOPED_TRACE(size);
        auto img = paintIcon(size);
        ASSERT_EQ(img.size(), static_cast<size_t>(size * size * 4));
        EXPECT_EQ(at(img, size, 0, 0).a, 0);
        EXPECT_EQ(at(img, size, size - 1, size - 1).a, 0);
        EXPECT_EQ(at(img, size, size / 2, size / 2).a, 255);
        int orange = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                Px p = at(img, size, x, y);
                if (p.a == 255 && p.r > 200 && p.g > 90 && p.g < 160 && p.b < 80) ++orange;
            }
        }
        EXPECT_GT(orange, size * size / 50) << "the wing should cover a few percent of the icon";
    }
}

}  // namespace
}  // namespace icongen
