/*
 * Tests the fields that images and texts hold: how the fill amount is limited, how content sets
 * the fields, how a bad value is reported, and how a colour set through the generic tint interface
 * reaches drawing. Objects come either straight from the engine or from JSON content, and their
 * fields are read back without drawing anything.
 */
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Tintable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/ui/UiFixture.h"

namespace ws::ui::test {
namespace {

using GraphicTest = UiFixture;

// The limit is applied when the value is set, so readers of fillAmount need no check of their own.
// NaN has to end up as 0 and needs its own care: comparisons with it are false, so plain tests
// against 0 and 1 would let it through.
TEST_F(GraphicTest, FillAmountStaysWithinZeroToOne) {
    Object* o = engine.createObject("Gauge");
    auto* image = o->addComponent<Image>();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float set, read;
    } cases[] = {{0.25f, 0.25f}, {0, 0}, {1, 1}, {-0.5f, 0}, {1.0001f, 1}, {40, 1}, {-inf, 0}, {inf, 1},
                 {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const Case& c : cases) {
        // Adds the input value to a failure message, since all cases share the same check.
        SCOPED_TRACE(c.set);
        image->setFillAmount(c.set);
        EXPECT_EQ(image->fillAmount(), c.read);
    }
}

TEST_F(GraphicTest, ImageAndTextFieldsLoadFromContent) {
    build(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Boost", "components": [{"type": "Image", "sprite": "boostfill", "fillMethod": "radial360",
            "fillAmount": 1.5, "fillOrigin": 2, "fillClockwise": false, "color": "#ff800080", "raycastTarget": false}]},
        {"name": "Drain", "components": [{"type": "Image", "fillMethod": "horizontal", "fillAmount": -3}]},
        {"name": "Count", "components": [{"type": "Text", "text": "3 / 5", "fontSize": 48, "alignment": "center",
            "verticalAlignment": "middle", "bold": true}]}
    ]})");
    auto* boost = get<Image>("Canvas/Boost");
    ASSERT_NE(boost, nullptr);
    EXPECT_EQ(boost->sprite, "boostfill");
    EXPECT_EQ(boost->fillMethod, FillMethod::Radial360);
    // Content passes through the same limit as the setter: 1.5 loads as 1, and Drain's -3 as 0.
    EXPECT_EQ(boost->fillAmount(), 1.0f);
    EXPECT_EQ(boost->fillOrigin, 2);
    EXPECT_FALSE(boost->fillClockwise);
    EXPECT_FALSE(boost->raycastTarget);
    // The hex form has two digits per channel, so green is 80, or 128 of 255, about 0.502.
    EXPECT_NEAR(boost->color.g, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(get<Image>("Canvas/Drain")->fillAmount(), 0.0f);
    auto* count = get<Text>("Canvas/Count");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->text, "3 / 5");
    EXPECT_EQ(count->fontSize, 48.0f);
    EXPECT_EQ(count->alignment, TextAlign::Center);
    EXPECT_EQ(count->verticalAlignment, TextVerticalAlign::Middle);
    EXPECT_TRUE(count->bold);
}

TEST_F(GraphicTest, AnUnknownFillMethodNamesTheField) {
    // Capture has to start before the prefab is instantiated, or the messages would be missed.
    LogCapture log;
    Prefab prefab("Gauge", "prefabs/Gauge.json",
                  nlohmann::json::parse(R"({"name": "Gauge", "components": [{"type": "Image", "fillMethod": "spiral"}]})"));
    // The JSON itself is well formed; the bad enum name makes the whole instantiation fail instead
    // of leaving an image with a default fill.
    EXPECT_EQ(engine.instantiate(prefab), nullptr);
    EXPECT_TRUE(log.contains(LogLevel::Error, "fillMethod"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "spiral"));
    // An accepted name must appear as well, so the message tells a content author what could be
    // written instead.
    EXPECT_TRUE(log.contains(LogLevel::Error, "radial360"));
}

TEST_F(GraphicTest, ColourAnimationsReachImagesAndTexts) {
    Object* o = engine.createObject("Label");
    // The casts give both pointers one type, which the braced list needs to be deduced.
    for (Component* c : {static_cast<Component*>(o->addComponent<Image>()), static_cast<Component*>(o->addComponent<Text>())}) {
        // Reached from a plain Component, as code that knows nothing of images or texts would do
        // it.
        auto* tintable = dynamic_cast<Tintable*>(c);
        ASSERT_NE(tintable, nullptr);
        tintable->setTint(Color(0.2f, 0.4f, 0.6f, 0.5f));
        EXPECT_EQ(tintable->tint(), Color(0.2f, 0.4f, 0.6f, 0.5f));
        // With no button state involved, the drawn colour is exactly the tint.
        EXPECT_EQ(dynamic_cast<Graphic*>(c)->drawColor(), Color(0.2f, 0.4f, 0.6f, 0.5f));
    }
}

}  // namespace
}  // namespace ws::ui::test
