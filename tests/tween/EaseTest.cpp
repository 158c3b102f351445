/*
 * Runs each easing curve over the progress from 0 to 1 and checks its ends, its range and a few
 * known midpoints. The parameterised test applies the same checks to six curves, with two flags
 * saying on which side a curve may leave the range; the shape test then tells the curves apart by
 * their values part of the way.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "game/tween/Ease.h"

namespace ws {
namespace {

struct CurveCase {
    const char* name;
    Ease curve;
    bool overshootsBelow;  // dips under 0 on the way
    bool overshootsAbove;  // passes 1 on the way

    // GoogleTest finds this by its name and prints the case's name instead of its raw bytes when a
    // check fails.
    friend void PrintTo(const CurveCase& c, std::ostream* os) { *os << c.name; }
};

class EaseTest : public ::testing::TestWithParam<CurveCase> {};

TEST_P(EaseTest, StartsAtZeroEndsAtOneAndOvershootsOnlyIfBack) {
    const CurveCase c = GetParam();
    EXPECT_FLOAT_EQ(ease(c.curve, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(ease(c.curve, 1.0f), 1.0f);
    // Outside [0, 1] the progress is held at the ends.
    EXPECT_FLOAT_EQ(ease(c.curve, -0.5f), 0.0f);
    EXPECT_FLOAT_EQ(ease(c.curve, 2.0f), 1.0f);

    // Both start at 0, the value at the beginning of a curve, so a curve that never dips leaves lo
    // at exactly 0 and passes the check below. The 99 samples leave out the two ends, which are
    // tested above.
    float lo = 0.0f, hi = 0.0f;
    for (int i = 1; i < 100; ++i) {
        float v = ease(c.curve, static_cast<float>(i) / 100.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    if (c.overshootsBelow) {
        EXPECT_LT(lo, -0.05f);
    } else {
        EXPECT_GE(lo, 0.0f);
    }
    if (c.overshootsAbove) {
        EXPECT_GT(hi, 1.05f);
    } else {
        EXPECT_LE(hi, 1.0f);
    }
    // Back curves overshoot by about a tenth, not wildly.
    EXPECT_GT(lo, -0.15f);
    EXPECT_LT(hi, 1.15f);
}

INSTANTIATE_TEST_SUITE_P(Curves, EaseTest,
                         ::testing::Values(CurveCase{"Linear", Ease::Linear, false, false},
                                           CurveCase{"OutBack", Ease::OutBack, false, true},
                                           CurveCase{"InBack", Ease::InBack, true, false},
                                           CurveCase{"InOutBack", Ease::InOutBack, true, true},
                                           CurveCase{"OutSine", Ease::OutSine, false, false},
                                           CurveCase{"OutExpo", Ease::OutExpo, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EaseShapeTest, OutCurvesLeadAndInCurvesLag) {
    EXPECT_NEAR(ease(Ease::Linear, 0.25f), 0.25f, 1e-6f);
    // The exponential curve is 1 - 2^(-10t), which at one half is 1 - 2^-5, or 0.96875.
    EXPECT_NEAR(ease(Ease::OutExpo, 0.5f), 1.0f - 1.0f / 32.0f, 1e-5f);
    // The sine of a quarter of pi.
    EXPECT_NEAR(ease(Ease::OutSine, 0.5f), 0.70710678f, 1e-5f);
    EXPECT_LT(ease(Ease::InBack, 0.5f), 0.5f);
    EXPECT_GT(ease(Ease::OutBack, 0.5f), 0.5f);
    // The in and out halves mirror each other, so their overshoots do not shift the middle.
    EXPECT_NEAR(ease(Ease::InOutBack, 0.5f), 0.5f, 1e-5f);
}

}  // namespace
}  // namespace ws
