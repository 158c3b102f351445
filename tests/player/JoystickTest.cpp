/*
 * Puts one finger on an on-screen pad through the UI system and checks the stick's reading, the
 * knob's offset and the pad's rectangle. A test calls build first, since that sets stick and knob;
 * down, move and up then deliver their event at once, so a touch needs no frame, while keyboard
 * values do. The last test writes the reading by hand and follows it through physics steps into a
 * glider's parts and velocity.
 */
#include <cmath>
#include <functional>
#include <memory>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/InputFeed.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"
#include "game/player/PlayerTypes.h"
#include "game/player/Virtualjoystick.h"
#include "game/player/Wingscript.h"
#include "tests/support/TestInput.h"

namespace ws::test {
namespace {

constexpr float kTol = 1e-4f;
constexpr float kDiag = 0.70710678f;

// A 400x400 pad whose rectangle covers screen pixels 100..500 on both axes (one
// pixel per canvas unit), so its centre is at (300, 300) in both modes.
class Joystick : public ::testing::Test {
protected:
    Joystick() {
        registerUiTypes(TypeRegistry::instance());
        registerPlayerTypes(TypeRegistry::instance());
        ui = std::make_shared<ui::UiSystem>(engine);
        engine.services().add(ui);
        engine.addSystem(ui.get());
        ui->setScreenSize(Vec2(1920, 1080));
        input = &installInput(engine);
    }
    ~Joystick() override { engine.removeSystem(ui.get()); }

    // Sidecount 0 puts the pivot at the pad's bottom-right corner, any other value at its bottom-left.
    // With `settings`, the pad uses them in place of the stored ones; with `zone`, a
    // floating pad answers in the screen's lower left quarter (0..960 x 0..540).
    void build(int sidecount, const ControlSettings* settings = nullptr, bool zone = false) {
        // Both layouts give the same rectangle: pivot x 1 at 500 spans 500 - 400 = 100 to 500, and
        // pivot x 0 at 100 spans 100 to 100 + 400 = 500.
        const bool left = sidecount == 0;
        nlohmann::json pad = {
            {"name", "Pad"},
            {"components",
             {{{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {0, 0}},
               {"pivot", {left ? 1 : 0, 0}}, {"sizeDelta", {400, 400}},
               {"anchoredPosition", {left ? 500 : 100, 100}}},
              {{"type", "Image"}},
              {{"type", "Virtualjoystick"}, {"Sidecount", sidecount}}}},
            {"children",
             {{{"name", "Knob"},
               {"components", {{{"type", "RectTransform"}, {"sizeDelta", {100, 100}}}, {{"type", "Image"}}}}}}}};
        nlohmann::json children = nlohmann::json::array();
        if (zone) {
            // Index 2 is the Virtualjoystick entry above, so the order of the pad's components
            // matters here. Pad and zone name each other, and the zone starts inactive so that a
            // test can see whether the pad switches it on.
            pad["components"][2]["Zone"] = "Zone";
            children.push_back({{"name", "Zone"},
                                {"active", false},
                                {"components",
                                 {{{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {0.5, 0.5}},
                                   {"sizeDelta", {0, 0}}},
                                  {{"type", "Image"}},
                                  {{"type", "Stickzone"}, {"Joystick", "Pad"}}}}});
        }
        children.push_back(pad);
        Prefab canvas("Canvas", "canvas.json",
                      {{"name", "Canvas"}, {"components", {{{"type", "Canvas"}}}}, {"children", children}});
        ASSERT_NE(engine.instantiate(canvas), nullptr);
        stick = engine.findObject("Canvas/Pad")->getComponent<Virtualjoystick>();
        knob = engine.findObject("Canvas/Pad/Knob");
        if (settings) stick->useSettings(*settings);
        engine.frame(0.02f);  // the pad takes its images
    }
    void down(Vec2 p) {
        ui->pointerDown(1, p);
        ui->deliverPending();
    }
    void move(Vec2 p) {
        ui->pointerMove(1, p);
        ui->deliverPending();
    }
    void up(Vec2 p) {
        ui->pointerUp(1, p);
        ui->deliverPending();
    }
    void keyboard(float horizontal, float vertical) {
        input->push(AxisOverrideEvent{"Horizontal", horizontal});
        input->push(AxisOverrideEvent{"Vertical", vertical});
        engine.frame(0.02f);
    }
    Vec2 knobAt() const { return Vec2(knob->transform().localPosition()); }
    ui::UiRect padRect() const { return ui::UiLayout::frameOf(stick->object())->screenRect(); }

    // Declared first so that it is destroyed last. stick and knob belong to the canvas inside it
    // and are stale once that canvas is destroyed, until build sets them again.
    Engine engine{EngineConfig{}};
    std::shared_ptr<ui::UiSystem> ui;
    Input* input = nullptr;
    Virtualjoystick* stick = nullptr;
    Object* knob = nullptr;
};

// finger is in screen pixels. reading holds the horizontal axis in x and the vertical one in z,
// and knob is the offset from the pad's centre in canvas units.
struct ReadingCase {
    int sidecount;
    Vec2 finger;
    Vec3 reading;
    Vec2 knob;
};

TEST_F(Joystick, ReadingAndKnobFollowTheFingerWithinTheRim) {
    // The reading is the finger's offset from (300, 300) over the half size 200: (200, 250) gives
    // -100/200 = -0.5 and -50/200 = -0.25. Offsets longer than 1 are cut to length 1: (500, 500)
    // gives (1, 1), then 0.7071 on both axes. Side 1 negates x alone, so (150, 400) reads 0.75
    // instead of -0.75.
    const ReadingCase cases[] = {
        {0, {400, 300}, {0.5f, 0, 0}, {100, 0}},
        {0, {300, 500}, {0, 0, 1}, {0, 200}},
        {0, {400, 400}, {0.5f, 0, 0.5f}, {100, 100}},
        {0, {200, 250}, {-0.5f, 0, -0.25f}, {-100, -50}},
        {0, {700, 300}, {1, 0, 0}, {200, 0}},                          // outside: at the rim
        {0, {500, 500}, {kDiag, 0, kDiag}, {200 * kDiag, 200 * kDiag}},  // corner: on the ellipse
        {0, {100, 100}, {-kDiag, 0, -kDiag}, {-200 * kDiag, -200 * kDiag}},
        {1, {400, 300}, {-0.5f, 0, 0}, {100, 0}},  // mirrored reading, knob still under the finger
        {1, {150, 400}, {0.75f, 0, 0.5f}, {-150, 100}},
        {1, {900, 300}, {-1, 0, 0}, {200, 0}},
    };
    int built = -1;
    for (const ReadingCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "side " << c.sidecount << " at " << c.finger.x << "," << c.finger.y);
        if (built != c.sidecount) {
            // Destruction happens at the end of a frame, so one must run before build looks up
            // Canvas by name again.
            if (Object* old = engine.findObject("Canvas")) engine.destroy(old);
            engine.frame(0.02f);
            build(c.sidecount);
            built = c.sidecount;
        }
        down(Vec2(300, 300));
        move(c.finger);
        EXPECT_NEAR(glm::length(stick->inputvector - c.reading), 0.0f, kTol);
        EXPECT_NEAR(glm::length(knobAt() - c.knob), 0.0f, 1e-2f);
        up(c.finger);
        EXPECT_EQ(stick->inputvector, Vec3(0));
        EXPECT_EQ(knobAt(), Vec2(0));
    }
}

TEST_F(Joystick, APressAloneSetsTheReading) {
    build(0);
    down(Vec2(300, 400));
    EXPECT_NEAR(stick->Vertical(), 0.5f, kTol);
    EXPECT_NEAR(glm::length(knobAt() - Vec2(0, 100)), 0.0f, 1e-2f);
}

TEST_F(Joystick, AnAxisThatReadsExactlyZeroFallsBackToTheKeyboard) {
    build(0);
    keyboard(0.3f, -0.6f);
    EXPECT_FLOAT_EQ(stick->Horizontal(), 0.3f);
    EXPECT_FLOAT_EQ(stick->Vertical(), -0.6f);

    down(Vec2(400, 300));  // on the horizontal centre line: the vertical axis stays the keyboard's
    EXPECT_NEAR(stick->Horizontal(), 0.5f, kTol);
    EXPECT_FLOAT_EQ(stick->Vertical(), -0.6f);
    // The fallback is chosen per axis: here x is exactly 0 and takes 0.3 from the keys, while z is
    // -100/200 = -0.5 from the finger.
    move(Vec2(300, 200));
    EXPECT_FLOAT_EQ(stick->Horizontal(), 0.3f);
    EXPECT_NEAR(stick->Vertical(), -0.5f, kTol);
    up(Vec2(300, 200));
    EXPECT_FLOAT_EQ(stick->Vertical(), -0.6f);
}

TEST_F(Joystick, AFingerOffTheScreenLeavesTheReadingAlone) {
    build(0);
    down(Vec2(400, 400));
    const Vec3 before = stick->inputvector;
    // x = -20 lies left of the screen. Handled as an ordinary drag it would pull the reading to
    // the left rim; instead the reading stays (0.5, 0, 0.5) and the knob stays with it.
    move(Vec2(-20, 300));
    EXPECT_EQ(stick->inputvector, before);
    EXPECT_NEAR(glm::length(knobAt() - Vec2(100, 100)), 0.0f, 1e-2f);
}

TEST_F(Joystick, WithoutInputServiceTheFallbackReadsZero) {
    build(0);
    engine.removeSystem(engine.services().get<InputFeed>());
    engine.services().remove<InputFeed>();
    engine.services().remove<Input>();
    EXPECT_EQ(stick->Horizontal(), 0.0f);
    EXPECT_EQ(stick->Vertical(), 0.0f);
}

TEST_F(Joystick, AFloatingPadComesUnderTheFingerAndGoesHomeOnRelease) {
    ControlSettings floating;
    floating.floating = true;
    build(0, &floating);
    down(Vec2(450, 420));  // off the pad's centre
    EXPECT_NEAR(glm::length(padRect().center() - Vec2(450, 420)), 0.0f, 1e-3f);
    EXPECT_EQ(stick->inputvector, Vec3(0));  // the press itself is the centre
    EXPECT_EQ(knobAt(), Vec2(0));
    // 100 pixels right of the moved centre (450, 420), so 100/200 = 0.5; measured from the home
    // centre the offset would be 250 and read at the rim.
    move(Vec2(550, 420));
    EXPECT_NEAR(glm::length(stick->inputvector - Vec3(0.5f, 0, 0)), 0.0f, kTol);
    EXPECT_NEAR(knobAt().x, 100.0f, 1e-2f);
    up(Vec2(550, 420));
    EXPECT_NEAR(glm::length(padRect().center() - Vec2(300, 300)), 0.0f, 1e-3f);
    EXPECT_EQ(knobAt(), Vec2(0));
}

TEST_F(Joystick, AFloatingPadAnswersAnywhereInItsZoneAndStaysInsideIt) {
    ControlSettings floating;
    floating.floating = true;
    build(0, &floating, true);
    EXPECT_TRUE(engine.findObject("Canvas/Zone")->activeSelf());
    // Half the pad is 200, so its centre can go from 200 to 760 in x and from 200 to 340 in y. The
    // press at (800, 100) is held to (760, 200), and the leftover offset reads at once: 40/200 =
    // 0.2 and -100/200 = -0.5.
    down(Vec2(800, 100));  // on the zone, off the pad
    EXPECT_NEAR(glm::length(padRect().center() - Vec2(760, 200)), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::length(stick->inputvector - Vec3(0.2f, 0, -0.5f)), 0.0f, kTol);
    up(Vec2(800, 100));
    EXPECT_NEAR(glm::length(padRect().center() - Vec2(300, 300)), 0.0f, 1e-3f);
    down(Vec2(1200, 300));  // outside the zone: nothing
    EXPECT_EQ(stick->inputvector, Vec3(0));
    up(Vec2(1200, 300));
    // In the zone's corner the whole pad stays inside it, and the finger reads its offset.
    down(Vec2(950, 530));
    EXPECT_NEAR(glm::length(padRect().center() - Vec2(760, 340)), 0.0f, 1e-3f);
    // The offset (190, 190) is 0.95 on both axes, about 1.34 long, so it is cut to length 1.
    EXPECT_NEAR(glm::length(stick->inputvector - glm::normalize(Vec3(190, 0, 190))), 0.0f, kTol);
    up(Vec2(950, 530));

    // A fixed pad leaves its zone hidden, and stays put.
    if (Object* old = engine.findObject("Canvas")) engine.destroy(old);
    engine.frame(0.02f);
    const ControlSettings fixed;
    build(0, &fixed, true);
    EXPECT_FALSE(engine.findObject("Canvas/Zone")->activeSelf());
    down(Vec2(400, 300));
    EXPECT_NEAR(glm::length(padRect().center() - Vec2(300, 300)), 0.0f, 1e-3f);
    EXPECT_NEAR(stick->inputvector.x, 0.5f, kTol);
}

TEST_F(Joystick, SizePlaceAndDeadZoneChangeWhereAndHowThePadReads) {
    ControlSettings s;
    s.stickSize = 1.5f;
    s.stickOffset = Vec2(100, 50);
    s.deadZone = 0.2f;
    build(0, &s);
    // Grown about its centre, then moved.
    EXPECT_NEAR(glm::length(padRect().center() - Vec2(400, 350)), 0.0f, 1e-3f);
    EXPECT_NEAR(padRect().width(), 600.0f, 1e-3f);
    // The half size is now 300 pixels, while the knob keeps counting in the pad's own 200 units:
    // 0.15 puts it at 30.
    down(Vec2(400 + 0.15f * 300, 350));  // inside the dead zone: the knob moves, the reading waits
    EXPECT_EQ(stick->inputvector, Vec3(0));
    EXPECT_NEAR(knobAt().x, 0.15f * 200, 1e-2f);
    // Past the dead zone the rest of the travel is stretched back to 0..1: (0.6 - 0.2) / (1 - 0.2)
    // = 0.5.
    move(Vec2(400 + 0.6f * 300, 350));
    EXPECT_NEAR(stick->inputvector.x, 0.5f, kTol);
}

TEST_F(Joystick, TheSettingsShapeTouchAndKeysAlikeAndInvertTheDive) {
    ControlSettings s;
    s.curve = 2.0f;
    s.invertDive = true;
    build(0, &s);
    keyboard(0.5f, 0.5f);
    // The curve is an exponent that keeps the sign: 0.5 squared is 0.25. The inverted dive then
    // negates the vertical axis only.
    EXPECT_FLOAT_EQ(stick->Horizontal(), 0.25f);
    EXPECT_FLOAT_EQ(stick->Vertical(), -0.25f);
    down(Vec2(300, 200));  // half way down on the pad
    EXPECT_NEAR(stick->Vertical(), 0.25f, kTol);
}

// Runs after the physics world's step, so it sees what the step made of the body.
class AfterWorldStep : public EngineSystem {
public:
    std::function<void()> fn;
    void physicsStep(Engine&, float) override {
        if (fn) fn();
    }
};

TEST_F(Joystick, WingscriptFlexesItsPartsAndPushesSidewaysWithTheVerticalReading) {
    build(0);
    PhysicsSystem::install(engine);
    AfterWorldStep after;
    engine.addSystem(&after);

    Object* glider = engine.createObject("Glider");
    auto* body = glider->addComponent<RigidBody>();
    body->setUseGravity(false);
    auto* script = glider->addComponent<Wingscript>();
    script->Wingobj = engine.createObject("Wing", glider);
    script->Tailobj = engine.createObject("Tail", glider);
    script->_virtualjoystick = stick;
    script->_thisobj = body;
    stick->inputvector = Vec3(0.5f, 0, -0.4f);

    engine.frame(0.02f);
    // The fields are crossed: _Verticalvalue takes the reading's x and _Horizontalvalue its z.
    EXPECT_EQ(script->_Verticalvalue, 0.5f);
    EXPECT_EQ(script->_Horizontalvalue, -0.4f);
    // Ten degrees per unit: 0.5 turns the wing by 5, and -0.4 turns the tail by -4, which reads
    // back as 356.
    EXPECT_NEAR(script->Wingobj->transform().eulerAngles().z, 5.0f, kTol);
    EXPECT_NEAR(script->Tailobj->transform().eulerAngles().x, 356.0f, kTol);
    EXPECT_NEAR(glm::length(body->velocity() - Vec3(0, 0, 100 * 0.02f)), 0.0f, kTol);

    // The next world step applies the push: right x -0.4 x 500 x dt newtons for one step.
    Vec3 seen(0.0f);
    // The velocity is taken right behind the world step, where the push shows: 0.08 to the left,
    // from 4 newtons for 0.02 s on a mass of 1.
    after.fn = [&] { seen = body->velocity(); };
    engine.frame(0.02f);
    EXPECT_NEAR(seen.x, -0.4f * 500 * 0.02f * 0.02f, kTol);
    EXPECT_NEAR(seen.z, 2.0f, kTol);
    // after is a local and goes before the engine does, so it must leave the systems first.
    engine.removeSystem(&after);
}

}  // namespace
}  // namespace ws::test
