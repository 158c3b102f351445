/*
 * Checks the flat list of items that the UI hands over for drawing: which elements get in, in what
 * order, and with which pixel values. The constructor builds two canvases at the default 1280 by
 * 720 screen, so the 1920 by 1080 reference layout is scaled by 2/3. Each test then asks for a
 * list and reads it by position, which makes the expected order part of what the field checks rely
 * on.
 */
#include "engine/ui/UiDrawList.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "tests/ui/UiFixture.h"

namespace ws::ui::test {
namespace {

// Tolerance in pixels, since scaling by 2/3 is not exact in float.
constexpr float kTol = 1e-3f;

class DrawListTest : public UiFixture {
protected:
    DrawListTest() {
        // Created first, drawn last: it sorts above the main canvas.
        build(R"({"name": "Top", "components": [{"type": "Canvas", "sortOrder": 2}], "children": [
            {"name": "Dim", "components": [{"type": "Image", "color": [0, 0, 0, 0.5]}]}]})");
        build(R"({"name": "Main", "components": [{"type": "Canvas"}], "children": [
            {"name": "Back", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                {"type": "Image", "sprite": "panel", "sliced": true, "color": [0, 0, 1, 1]}]},
            {"name": "Hidden", "active": false, "components": [{"type": "Image"}]},
            {"name": "Clear", "components": [{"type": "Image", "color": [1, 1, 1, 0]}]},
            {"name": "Off", "components": [{"type": "Image", "enabled": false}]},
            {"name": "Gauge", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                 "sizeDelta": [300, 60], "anchoredPosition": [30, 30]},
                {"type": "Image", "sprite": "bar", "fillMethod": "horizontal", "fillAmount": 0.4, "fillOrigin": 1}],
             "children": [
                {"name": "Caption", "components": [
                    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                    {"type": "Text", "text": "Boost", "fontSize": 36, "alignment": "right"}]},
                {"name": "Empty", "components": [{"type": "Text", "text": ""}]}]},
            {"name": "Locked", "components": [{"type": "Image"}, {"type": "Button", "interactable": false}]}
        ]})");
    }
    // Reduces a list to object names, so that order and membership are compared in one step and a
    // mismatch prints readably.
    static std::vector<std::string> names(const UiDrawList& list) {
        std::vector<std::string> out;
        for (const auto& item : list.items) out.push_back(item.object->name());
        return out;
    }
};

TEST_F(DrawListTest, VisibleElementsInDrawOrder) {
    UiDrawList list = ui->drawList();
    // Children follow their parent and come before its next sibling, so Caption sits between Gauge
    // and Locked. Hidden is inactive, Clear has zero alpha and Off is a disabled image, so none of
    // them yields an item.
    EXPECT_EQ(names(list), (std::vector<std::string>{"Back", "Gauge", "Caption", "Locked", "Dim"}));

    find("Top")->setActive(false);
    // Switching off a parent drops its whole subtree: Caption goes with Gauge, as Dim goes with
    // Top.
    find("Main/Gauge")->setActive(false);
    EXPECT_EQ(names(ui->drawList()), (std::vector<std::string>{"Back", "Locked"}));
}

TEST_F(DrawListTest, ItemsCarryPixelsColoursFillAndText) {
    UiDrawList list = ui->drawList();
    // Stops the test on a wrong count, because the items are indexed up to 4 below.
    ASSERT_EQ(list.items.size(), 5u);
    const UiDrawItem& back = list.items[0];
    EXPECT_EQ(back.kind, UiDrawItem::Kind::Image);
    EXPECT_EQ(back.sprite, "panel");
    EXPECT_TRUE(back.sliced);
    EXPECT_NEAR(back.rect.max.x, 1280, kTol);
    EXPECT_NEAR(back.rect.max.y, 720, kTol);
    EXPECT_NEAR(back.scale.x, 2.0f / 3.0f, 1e-6f);

    const UiDrawItem& gauge = list.items[1];
    // Offset 30 times 2/3 gives 20; the width 300 becomes 200, so the right edge is at 220, and
    // the height 60 becomes 40, so the top is at 60.
    EXPECT_NEAR(gauge.rect.min.x, 20, kTol);
    EXPECT_NEAR(gauge.rect.min.y, 20, kTol);
    EXPECT_NEAR(gauge.rect.max.x, 220, kTol);
    EXPECT_NEAR(gauge.rect.max.y, 60, kTol);
    EXPECT_EQ(gauge.fillMethod, FillMethod::Horizontal);
    EXPECT_NEAR(gauge.fillAmount, 0.4f, 1e-6f);
    EXPECT_EQ(gauge.fillOrigin, 1);

    const UiDrawItem& caption = list.items[2];
    EXPECT_EQ(caption.kind, UiDrawItem::Kind::Text);
    EXPECT_EQ(caption.text, "Boost");
    EXPECT_NEAR(caption.fontSize, 24, kTol);  // 36 canvas units at 2/3 pixel each
    EXPECT_EQ(caption.alignment, TextAlign::Right);
    // Caption is stretched over Gauge, so it shares the right edge that its right alignment works
    // from.
    EXPECT_NEAR(caption.rect.max.x, 220, kTol);

    const UiDrawItem& locked = list.items[3];
    // The image sets no colour of its own, so the item's colour is the button's disabled tint
    // alone.
    EXPECT_EQ(locked.color, find("Main/Locked")->getComponent<Button>()->disabledColor);
    EXPECT_EQ(list.items[4].color, Color(0, 0, 0, 0.5f));
}

}  // namespace
}  // namespace ws::ui::test
