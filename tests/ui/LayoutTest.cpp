/*
 * Tests how layout turns anchors, pivots, sizes and the canvas scale into screen rectangles. The
 * scale calculation is checked first on its own; the fixture tests then put elements on a canvas,
 * change their fields or the screen, and read the rectangle again, expecting it to reflect the
 * current values. Positions count from the bottom-left corner, with sizes in canvas units and
 * screen rectangles in pixels.
 */
#include <cmath>

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/ui/UiFixture.h"

namespace ws::ui::test {
namespace {

constexpr float kTol = 1e-3f;

// Takes the optional itself, so a missing rectangle is a reported failure and not a bad
// dereference. The assertion leaves only this helper; the calling test carries on.
void expectRect(const std::optional<UiRect>& r, Vec2 min, Vec2 max) {
    ASSERT_TRUE(r.has_value());
    EXPECT_NEAR(r->min.x, min.x, kTol);
    EXPECT_NEAR(r->min.y, min.y, kTol);
    EXPECT_NEAR(r->max.x, max.x, kTol);
    EXPECT_NEAR(r->max.y, max.y, kTol);
}

// The width ratio is raised to 1 - match and the height ratio to match, then the two are
// multiplied. For 1280x1024 at 0.5 that is the square root of 0.667 times 0.948, about 0.795. For
// 960x2160 the ratios 0.5 and 2 give 1, where a plain average would give 1.25.
TEST(CanvasScaleTest, BlendsWidthAndHeightRatiosInLogSpace) {
    struct Case {
        Vec2 screen;
        float match;
        float scale;
    } cases[] = {
        {{1920, 1080}, 0.5f, 1.0f},
        {{1280, 720}, 0.5f, 2.0f / 3.0f},
        {{3840, 2160}, 0.5f, 2.0f},
        {{1280, 1024}, 0.0f, 1280.0f / 1920.0f},
        {{1280, 1024}, 1.0f, 1024.0f / 1080.0f},
        {{1280, 1024}, 0.5f, std::sqrt((1280.0f / 1920.0f) * (1024.0f / 1080.0f))},
        {{960, 2160}, 0.5f, 1.0f},  // half the width, twice the height: they cancel
        {{1280, 1024}, 3.0f, 1024.0f / 1080.0f},  // match is clamped to 1
        {{0, 720}, 0.5f, 1.0f},  // no screen: no scaling rather than a division by zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
        EXPECT_NEAR(Canvas::scaleFactorFor(c.screen, Vec2(1920, 1080), c.match), c.scale, 1e-5f);
    }
}

// Starts with an otherwise empty canvas on the default screen, so each test adds just the elements
// it measures.
class LayoutTest : public UiFixture {
protected:
    LayoutTest() {
        canvasObj = engine.createObject("Canvas");
        canvas = canvasObj->addComponent<Canvas>();
    }
    // The new element has default layout fields, and tests overwrite the ones they depend on.
    RectTransform* element(const std::string& name, Object* parent) {
        Object* o = engine.createObject(name, parent);
        return o->addComponent<RectTransform>();
    }
    Object* canvasObj = nullptr;
    Canvas* canvas = nullptr;
};

TEST_F(LayoutTest, HeadlessScreenShowsTheWholeReferenceCanvas) {
    EXPECT_EQ(ui->screenSize(), Vec2(1280, 720));
    // Both ratios are 2/3 here, so this result does not depend on the match value.
    EXPECT_NEAR(canvas->scaleFactor(), 2.0f / 3.0f, 1e-6f);
    EXPECT_NEAR(canvas->canvasSize().x, 1920.0f, kTol);
    EXPECT_NEAR(canvas->canvasSize().y, 1080.0f, kTol);
    // A wider screen keeps the blend: more canvas units across, fewer up.
    setScreen(2560, 1080);
    // True for a match strictly between 0 and 1. At 0.5 the scale is the square root of 4/3, about
    // 1.155, giving a canvas of roughly 2217 by 935.
    EXPECT_GT(canvas->canvasSize().x, 1920.0f);
    EXPECT_LT(canvas->canvasSize().y, 1080.0f);
}

// Size is the anchor span times the parent's size, plus sizeDelta. The pivot sits at the point
// that lies the pivot's fraction of the way between the anchors, moved by the position. In the
// last case the width is 0.5 * 1920 = 960 and the height 1080 - 80 = 1000; the corner is at 480 +
// 30 = 510 and 0 + 40 = 40, so the far corner is at 1470, 1040.
TEST_F(LayoutTest, AnchorsPivotAndSizeGiveTheScreenRectangle) {
    setScreen(1920, 1080);  // one pixel per canvas unit
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, sizeDelta, position;
        Vec2 min, max;
    } cases[] = {
        {"centred default", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {0, 0}, {910, 490}, {1010, 590}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {200, 100}, {10, 20}, {10, 20}, {210, 120}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {200, 100}, {-10, -20}, {1710, 960}, {1910, 1060}},
        {"stretched over the parent", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0}, {1920, 1080}},
        {"stretched with an inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-100, -50}, {0, 0}, {50, 25}, {1870, 1055}},
        {"bar along the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 80}, {0, 0}, {0, 1000}, {1920, 1080}},
        {"pad pivot at its bottom-right", {0, 0}, {0, 0}, {1, 0}, {400, 400}, {500, 100}, {100, 100}, {500, 500}},
        {"partial stretch, corner pivot", {0.25f, 0}, {0.75f, 1}, {0, 0}, {0, -80}, {30, 40}, {510, 40}, {1470, 1040}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* rt = element(c.name, canvasObj);
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->sizeDelta = c.sizeDelta;
        rt->setAnchoredPosition(c.position);
        expectRect(rt->screenRect(), c.min, c.max);
        EXPECT_NEAR(rt->size().x, c.max.x - c.min.x, kTol);
        EXPECT_NEAR(rt->size().y, c.max.y - c.min.y, kTol);
    }
}

TEST_F(LayoutTest, ChildrenFollowTheirParentsRectangleAndScale) {
    setScreen(1920, 1080);
    RectTransform* panel = element("Panel", canvasObj);
    // With anchors and pivot at the bottom-left, the panel covers 100 to 900 across and 100 to 500
    // up, and scaling will hold that corner still.
    panel->anchorMin = panel->anchorMax = panel->pivot = Vec2(0, 0);
    panel->sizeDelta = Vec2(800, 400);
    panel->setAnchoredPosition(Vec2(100, 100));
    RectTransform* corner = element("Corner", &panel->object());
    corner->anchorMin = corner->anchorMax = corner->pivot = Vec2(1, 1);
    corner->sizeDelta = Vec2(100, 50);
    // Corner hangs from the panel's top-right at 900, 500 and extends 100 left and 50 down.
    expectRect(corner->screenRect(), {800, 450}, {900, 500});

    // Shrinking the panel about its pivot takes the child along.
    panel->transform().setLocalScale(Vec3(0.5f, 0.5f, 1));
    expectRect(panel->screenRect(), {100, 100}, {500, 300});
    // The halved panel ends at 500, 300, and the child's 100 by 50 now covers 50 by 25 pixels.
    expectRect(corner->screenRect(), {450, 275}, {500, 300});
    // Its own units are unchanged.
    EXPECT_NEAR(corner->size().x, 100, kTol);

    // Mirrored about its pivot, it keeps a well-formed rectangle.
    corner->transform().setLocalScale(Vec3(-1, 1, 1));
    // The pivot is the right edge at x 500, so the rectangle flips to the other side of it; min
    // must still be the smaller corner.
    expectRect(corner->screenRect(), {500, 275}, {550, 300});

    // A plain object without a rectangle of its own fills its parent.
    Object* group = engine.createObject("Group", &panel->object());
    RectTransform* inner = element("Inner", group);
    inner->anchorMin = Vec2(0, 0);
    inner->anchorMax = Vec2(1, 1);
    inner->sizeDelta = Vec2(0, 0);
    // The expected rectangle is the panel's at half scale, so both the size and the scale pass
    // through Group.
    expectRect(inner->screenRect(), {100, 100}, {500, 300});
}

TEST_F(LayoutTest, LocalPositionIsTheAnchoredPosition) {
    RectTransform* page = element("Page", canvasObj);
    page->anchorMin = Vec2(0, 0);
    page->anchorMax = Vec2(1, 1);
    page->sizeDelta = Vec2(0, 0);
    // Depth is set first, so the next call could overwrite it if it wrote more than x and y.
    page->transform().setLocalPosition(Vec3(0, 0, 7));
    page->setAnchoredPosition(Vec2(12, -5));
    EXPECT_EQ(page->transform().localPosition(), Vec3(12, -5, 7));  // z is left alone

    // A tween moving the page to local x -1500 moves it 1500 canvas units, 1000 pixels at 1280x720.
    float before = page->screenRect()->min.x;
    page->transform().setLocalPosition(Vec3(-1500, -5, 7));
    EXPECT_EQ(page->anchoredPosition(), Vec2(-1500, -5));
    // The page starts at x 12, so it travels 1512 units, which is 1008 pixels at this scale.
    EXPECT_NEAR(page->screenRect()->min.x - before, -1512.0f * 2.0f / 3.0f, kTol);

    // Resizing the screen keeps corner-anchored elements on their corner.
    RectTransform* badge = element("Badge", canvasObj);
    badge->anchorMin = badge->anchorMax = badge->pivot = Vec2(1, 1);
    badge->sizeDelta = Vec2(100, 100);
    badge->setAnchoredPosition(Vec2(-20, -20));
    for (Vec2 screen : {Vec2(1280, 720), Vec2(2560, 1080), Vec2(800, 1280)}) {
        setScreen(screen.x, screen.y);
        float s = canvas->scaleFactor();
        // The far corner stays 20 units inside the screen corner and the near one 120, both
        // scaled. At 1280x720 that is 1200, 640 to about 1266.7, 706.7.
        expectRect(badge->screenRect(), screen - Vec2(120 * s), screen - Vec2(20 * s));
    }
}

TEST_F(LayoutTest, ContentFieldsLoadIntoTheTransformEvenWhileInactive) {
    Object* root = build(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Page", "active": false, "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0.5], "pivot": [0, 1],
             "sizeDelta": [-40, 20], "anchoredPosition": [300, -25]}]}
    ]})");
    ASSERT_NE(root, nullptr);
    Object* page = find("Canvas/Page");
    ASSERT_NE(page, nullptr);
    // Game code records a page's scene position before it is ever shown.
    EXPECT_EQ(page->transform().localPosition(), Vec3(300, -25, 0));
    auto* rt = page->getComponent<RectTransform>();
    EXPECT_EQ(rt->anchorMax, Vec2(1, 0.5f));
    EXPECT_EQ(rt->pivot, Vec2(0, 1));
    // Measured in canvas units, so the 1920 by 1080 reference applies, not the screen: 1920 - 40 =
    // 1880 and half of 1080 plus 20 = 560.
    EXPECT_NEAR(rt->size().x, 1880, kTol);
    EXPECT_NEAR(rt->size().y, 560, kTol);
}

TEST_F(LayoutTest, OutsideACanvasThereIsNoRectangle) {
    Object* loose = engine.createObject("Loose");
    auto* rt = loose->addComponent<RectTransform>();
    // Layout can be queried before an element is placed under a canvas; callers have to allow for
    // the empty rectangle.
    EXPECT_EQ(rt->canvas(), nullptr);
    EXPECT_FALSE(rt->screenRect().has_value());
    EXPECT_EQ(rt->size(), Vec2(0, 0));
}

}  // namespace
}  // namespace ws::ui::test
