#include "engine/ui/ScreenPoint.h"

#include <limits>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "tests/ui/UiFixture.h"

namespace ws::ui::test {
namespace {

constexpr float kTol = 1e-3f;

// A steering pad in the bottom-left corner, pivot at its bottom-right corner so
// that its centre is at local (-w/2, h/2); laid out on the 1920x1080 reference
// canvas and shown on the 1280x720 headless screen.
class ScreenPointTest : public UiFixture {
protected:
    ScreenPointTest() {
        build(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Pad", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [1, 0],
                 "sizeDelta": [400, 400], "anchoredPosition": [500, 100]},
                {"type": "Image"}]}
        ]})");
        pad = get<RectTransform>("Canvas/Pad");
    }
    RectTransform* pad = nullptr;
};

TEST_F(ScreenPointTest, ConvertsPixelsToCanvasUnitsAboutThePivot) {
    ASSERT_NE(pad, nullptr);
    // 400 units at 2/3 pixel per unit.
    auto r = pad->screenRect();
    ASSERT_TRUE(r);
    EXPECT_NEAR(r->min.x, 100.0f * 2 / 3, kTol);
    EXPECT_NEAR(r->max.x, 500.0f * 2 / 3, kTol);

    struct Case {
        Vec2 screen;
        Vec2 local;
    } cases[] = {
        {{200, 200}, {-200, 200}},                        // the pad's centre
        {{500.0f * 2 / 3, 100.0f * 2 / 3}, {0, 0}},       // its pivot
        {{100.0f * 2 / 3, 500.0f * 2 / 3}, {-400, 400}},  // its top-left corner
        {{1280, 720}, {1420, 980}},                       // far outside the pad, still on screen
        {{0, 0}, {-500, -100}},                           // the screen's corner counts as on it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.screen.x << "," << c.screen.y);
        Vec2 local(12345.0f);
        ASSERT_TRUE(screenPointToLocalPoint(*pad, c.screen, nullptr, local));
        EXPECT_NEAR(local.x, c.local.x, kTol);
        EXPECT_NEAR(local.y, c.local.y, kTol);
    }
}

TEST_F(ScreenPointTest, FollowsTheScreenSize) {
    setScreen(1920, 1080);
    Vec2 local;
    ASSERT_TRUE(screenPointToLocalPoint(*pad, Vec2(300, 300), local));
    EXPECT_NEAR(local.x, -200, kTol);
    EXPECT_NEAR(local.y, 200, kTol);
}

TEST_F(ScreenPointTest, ReportsFailureAndLeavesTheResultAlone) {
    ASSERT_NE(pad, nullptr);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (Vec2 p : {Vec2(-1, 10), Vec2(10, -0.5f), Vec2(1281, 10), Vec2(10, 721), Vec2(nan, 10)}) {
        SCOPED_TRACE(::testing::Message() << p.x << "," << p.y);
        Vec2 local(7, 7);
        EXPECT_FALSE(screenPointToLocalPoint(*pad, p, local));
        EXPECT_EQ(local, Vec2(7, 7));
    }

    Vec2 local(7, 7);
    pad->sizeDelta = Vec2(0, 400);  // no width: a joystick would divide by zero
    EXPECT_FALSE(screenPointToLocalPoint(*pad, Vec2(100, 100), local));
    pad->sizeDelta = Vec2(400, 400);
    pad->transform().setLocalScale(Vec3(1, 0, 1));
    EXPECT_FALSE(screenPointToLocalPoint(*pad, Vec2(100, 100), local));
    EXPECT_EQ(local, Vec2(7, 7));

    Object* loose = engine.createObject("Loose");
    auto* rt = loose->addComponent<RectTransform>();
    EXPECT_FALSE(screenPointToLocalPoint(*rt, Vec2(100, 100), local));
}

}  // namespace
}  // namespace ws::ui::test
