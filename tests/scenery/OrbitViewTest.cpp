// The suit page's orbit view on the real "Menu" scene, played the way a player
// does it: pointer presses, drags and the wheel through the game's own input feed.
#include <cmath>
#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Terrain.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"
#include "game/menu/Upgradepage.h"
#include "game/scenery/CameraRotate.h"
#include "tests/support/ClassValues.h"

namespace ws::test {
namespace {

constexpr const char* kPage = "Canvas/Upgrade";
constexpr const char* kRig = "Orbitcam";

// The rig's Euler angles are brought to the signed range of the pitch limits: 350 becomes -10.
float signedAngle(float degrees) { return degrees >= 180.0f ? degrees - 360.0f : degrees; }

// Runs the whole game without a window, from its first scene, with a data folder of its own. Tests
// act through pushed input events and read the result from the scene's objects, which they look up
// by path at each use, so no pointer outlives a scene change.
class OrbitView : public ::testing::Test {
protected:
    OrbitView() {
        std::random_device rd;
        // The random suffix keeps test processes that run side by side out of each other's saved
        // data.
        dir = std::filesystem::temp_directory_path() / ("ws-orbitview-" + std::to_string(rd()));
        // Values held by classes outlive an engine, so they are reset before one is made and again
        // after it is gone; progress from one test would otherwise show up in the next.
        resetClassValues();
        Options o;
        o.headless = true;
        o.dataDir = (dir / "data").string();
        std::string error;
        engine = GameSetup::makeEngine(o, error);
        // gtest's ASSERT macros return from the function and cannot be used in a constructor, so
        // failures here are thrown.
        if (!engine) throw std::runtime_error(error);
        input = engine->services().get<Input>();
        ui = engine->services().get<ui::UiSystem>();
        // From the splash, so the loader writes the progress defaults.
        if (!GameSetup::loadFirstScene(*engine, o)) throw std::runtime_error("no first scene");
    }
    ~OrbitView() override {
        // The engine goes before its data folder, so it cannot read or write there once the folder
        // is removed.
        engine.reset();
        std::filesystem::remove_all(dir);
        resetClassValues();
    }

    void frame() { engine->frame(GameSetup::kHeadlessFrame); }
    void run(double seconds) {
        for (double t = 0; t < seconds; t += GameSetup::kHeadlessFrame) frame();
    }
    // Frames until `done` holds; false after `limit` seconds.
    bool runUntil(const std::function<bool()>& done, double limit) {
        // The condition is tested after a frame, never before the first, so at least one frame
        // passes even if it holds already.
        for (double t = 0; t < limit; t += GameSetup::kHeadlessFrame) {
            frame();
            if (done()) return true;
        }
        return false;
    }
    Object& find(const std::string& path) const {
        Object* o = engine->findObject(path);
        // Throwing with the path fails the test at the missing object, where a null would crash it
        // with no hint.
        if (!o) throw std::runtime_error("no object at " + path);
        return *o;
    }
    bool active(const std::string& path) const { return find(path).activeInHierarchy(); }

    // In screen pixels, the units the pointer events use. The object must have a layout frame.
    Vec2 centre(const std::string& path) const { return ui::UiLayout::frameOf(find(path))->screenRect().center(); }
    // Primary button down at `from`, moved in even steps to `to` (one a frame), released there.
    void drag(Vec2 from, Vec2 to, int steps, const std::function<void()>& eachFrame = [] {}) {
        // The pointer arrives before the button goes down, so the press finds it in place. A drag
        // takes steps + 2 frames: one for the press, one for each step and one for the release.
        // eachFrame runs after the steps alone.
        input->push(PointerMoveEvent{from});
        input->push(PointerButtonEvent{PointerButton::Primary, true, from});
        frame();
        for (int i = 1; i <= steps; ++i) {
            // The fraction ends at exactly 1, so the last move lands on the point where the button
            // is released. With 10 steps over 150 pixels, each is 15.
            input->push(PointerMoveEvent{from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps))});
            frame();
            eachFrame();
        }
        input->push(PointerButtonEvent{PointerButton::Primary, false, to});
        frame();
    }
    // A press, one frame without movement and a release, three frames in all.
    void tap(const std::string& path) { drag(centre(path), centre(path), 1); }
    void wheel(float notches) {
        input->push(ScrollEvent{notches});
        frame();
    }

    // The main menu in place and the backdrop's flight over, then level 1 picked.
    void openPage() {
        ASSERT_TRUE(runUntil([&] { return engine->sceneName() == "Menu"; }, 4.0));
        run(5.0);
        tap("Canvas/Mainmenu/Set1/Play");
        run(1.0);
        tap("Canvas/Levels/Grid/Level1");
        ASSERT_TRUE(runUntil([&] { return active(kPage); }, 1.0));
        run(1.0);  // slid in, and the character on its page mark
    }

    Camera* drawing() const { return Camera::current(*engine); }
    Camera& menuCamera() const { return *find("Menucam").getComponent<Camera>(); }
    // The rig object carries the orbit component and its "Lens" child the camera, so angles are
    // read from the rig and the view from the lens.
    Camera& lens() const { return *find(std::string(kRig) + "/Lens").getComponent<Camera>(); }
    CameraRotate& orbit() const { return *find(kRig).getComponent<CameraRotate>(); }
    Upgradepage& page() const { return *find(kPage).getComponent<Upgradepage>(); }
    bool orbitDrawing() const { return drawing() == &lens(); }

    // The camera clear of the terrain, on the suit's side of it, and the whole
    // suit, feet to helmet, on screen.
    void expectGoodView() const {
        const Vec3 eye = lens().transform().position();
        const Vec3 feet = find("Menuplayer").transform().position();
        Terrain* terrain = engine->findComponent<Terrain>();
        ASSERT_NE(terrain, nullptr);
        // The suit may stand below the terrain's surface. The sign then turns the height test
        // round, and the camera must be more than one unit below the ground instead of above it.
        const float side = feet.y > terrain->heightAt(feet) ? 1.0f : -1.0f;
        EXPECT_GT((eye.y - terrain->heightAt(eye)) * side, 1.0f) << "in the ground";
        for (const Vec3& point : {feet, feet + Vec3(0, 1.8f, 0)}) {
            const Vec3 s = lens().worldToScreenPoint(point, {1280, 720});
            // A point behind the camera can still project to coordinates inside the screen, so the
            // depth is checked as well.
            EXPECT_GT(s.z, 0.0f);
            EXPECT_TRUE(s.x > 0 && s.x < 1280 && s.y > 0 && s.y < 720) << "off screen at " << s.x << ", " << s.y;
        }
    }

    std::filesystem::path dir;
    std::unique_ptr<Engine> engine;
    Input* input = nullptr;
    ui::UiSystem* ui = nullptr;
};

// A way off the page: the button that leaves it and the page that must then be showing.
struct Close {
    const char* name;
    const char* button;
    const char* nextPage;
};

class OrbitViewClose : public OrbitView, public ::testing::WithParamInterface<Close> {};

TEST_P(OrbitViewClose, LiveExactlyWhileThePageIsOpenThenTheMenuViewIsBack) {
    ASSERT_TRUE(runUntil([&] { return engine->sceneName() == "Menu"; }, 4.0));
    run(5.0);
    ASSERT_EQ(drawing(), &menuCamera());
    // Noted before the page opens and compared exactly at the end, so the orbit must leave the
    // menu camera itself unmoved.
    const Vec3 menuPosition = menuCamera().transform().position();
    const Quat menuRotation = menuCamera().transform().rotation();

    tap("Canvas/Mainmenu/Set1/Play");
    run(1.0);
    tap("Canvas/Levels/Grid/Level1");
    for (double t = 0; t < 2.0; t += GameSetup::kHeadlessFrame) {
        frame();
        // Checked in each frame from the pick onwards: the camera must change in the very frame
        // the page becomes active, since one frame of difference would show as a flash of the
        // wrong view.
        ASSERT_EQ(orbitDrawing(), active(kPage)) << "at " << t << " s after the level was picked";
    }
    ASSERT_TRUE(orbitDrawing());

    tap(GetParam().button);
    ASSERT_TRUE(runUntil(
        [&] {
            // The check sits inside the condition so that it covers the closing frames too,
            // including the one in which the page goes inactive.
            EXPECT_EQ(orbitDrawing(), active(kPage));
            return !active(kPage);
        },
        1.0));
    EXPECT_TRUE(active(GetParam().nextPage));
    run(1.0);
    EXPECT_EQ(drawing(), &menuCamera());
    EXPECT_EQ(menuCamera().transform().position(), menuPosition);
    EXPECT_EQ(menuCamera().transform().rotation(), menuRotation);
}

INSTANTIATE_TEST_SUITE_P(Ways, OrbitViewClose,
                         ::testing::Values(Close{"Back", "Canvas/Upgrade/Back", "Canvas/Levels"},
                                           Close{"Store", "Canvas/Upgrade/Store", "Canvas/Store"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OrbitView, ADragOnTheSuitTurnsTheViewAroundIt) {
    openPage();
    const Vec2 suit{800, 360};
    // An element here would take the press, and the drag would then test the UI and not the orbit.
    ASSERT_EQ(ui->hitTest(suit), nullptr) << "the suit lies under a page element";
    const Vec3 forward = lens().transform().forward();
    const Vec3 onScreen = lens().worldToScreenPoint(find("Menuplayer").transform().position(), {1280, 720});

    drag(suit, suit + Vec2(150, 0), 10);
    run(1.0);  // settled
    // The cosine falls as the angle grows, so a value below cos 30, about 0.866, means a turn of
    // more than 30 degrees.
    EXPECT_LT(glm::dot(lens().transform().forward(), forward), std::cos(glm::radians(30.0f))) << "barely turned";
    const Vec3 after = lens().worldToScreenPoint(find("Menuplayer").transform().position(), {1280, 720});
    // The suit sits off the middle of the screen, so turning about any other point would shift it
    // sideways.
    EXPECT_NEAR(after.x, onScreen.x, 2.0f) << "the suit stays where the page leaves room for it";
    expectGoodView();
}

struct Extreme {
    const char* name;
    float dragY;  // screen pixels, up positive
    // Wheel movement sent in one frame; negative moves the camera away, positive brings it closer.
    float notches;
};

class OrbitViewLimits : public OrbitView, public ::testing::WithParamInterface<Extreme> {};

// Dragged as far as it goes, zoomed fully in or out and swung all the way round:
// the pitch holds at its limit, the camera stays out of the ground and the suit in view.
TEST_P(OrbitViewLimits, PitchStaysWithinItsLimits) {
    openPage();
    const float lo = static_cast<float>(orbit().yMinLimit);
    const float hi = static_cast<float>(orbit().yMaxLimit);
    // Starting half the drag away from the middle keeps the path on screen: a dragY of 400 runs
    // from y = 160 to 560, and -400 runs the other way.
    const Vec2 from{800, 360 - GetParam().dragY / 2};
    // Runs during the drag, so a pitch that passes a limit and is pulled back later still fails.
    // The angle written to the rig gets a small margin because it is converted back from a
    // rotation.
    auto withinLimits = [&] {
        ASSERT_GE(orbit().pitch(), lo);
        ASSERT_LE(orbit().pitch(), hi);
        const float written = signedAngle(find(kRig).transform().eulerAngles().x);
        ASSERT_GE(written, lo - 0.01f);
        ASSERT_LE(written, hi + 0.01f);
    };
    // The zoom comes first, so the drag to the pitch limit already happens at the extreme
    // distance.
    for (int i = 0; i < 40; ++i) wheel(GetParam().notches);
    drag(from, from + Vec2(0, GetParam().dragY), 30, withinLimits);
    run(1.5);
    // Dragging up lowers the pitch, which takes the camera down towards the ground.
    EXPECT_FLOAT_EQ(orbit().pitch(), GetParam().dragY > 0 ? lo : hi);
    EXPECT_NEAR(signedAngle(find(kRig).transform().eulerAngles().x), orbit().pitch(), 0.05f);
    expectGoodView();

    // A full turn at this pitch and distance, looking all round the suit.
    for (int quarter = 0; quarter < 4; ++quarter) {
        // Each quarter starts again from the same point, so the pointer stays on screen, between x
        // = 800 and 1025, while the turns add up. The drag is level and leaves the pitch at its
        // limit.
        drag(from, from + Vec2(225, 0), 15, withinLimits);
        run(1.0);
        expectGoodView();
    }
}

INSTANTIATE_TEST_SUITE_P(Corners, OrbitViewLimits,
                         ::testing::Values(Extreme{"LowAndFar", 400, -3}, Extreme{"HighAndFar", -400, -3},
                                           Extreme{"LowAndNear", 400, 3}, Extreme{"HighAndNear", -400, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// The orbit view takes every primary-button drag, yet one that starts on a page
// button is still that button's press.
TEST_F(OrbitView, DragsThatStartOnPageButtonsStillPressThem) {
    openPage();
    // A few pixels of movement, as a real press has, which must not turn the press into a drag of
    // the view.
    const Vec2 wobble{12, -8};
    drag(centre("Canvas/Upgrade/Next"), centre("Canvas/Upgrade/Next") + wobble, 4);
    // The page moves on to its second entry, which offers Buy where the first offers Play.
    EXPECT_EQ(page()._count, 1);
    ASSERT_TRUE(active("Canvas/Upgrade/Buy"));
    run(0.5);

    // Started just before the press, so the message can come only from it.
    LogCapture log;
    drag(centre("Canvas/Upgrade/Buy"), centre("Canvas/Upgrade/Buy") + wobble, 4);
    EXPECT_TRUE(log.contains("Open store now"));
    ASSERT_TRUE(runUntil([&] { return !active(kPage); }, 1.0));
    EXPECT_TRUE(active("Canvas/Store"));
    // The store is another page, so the orbit gives the screen back to the menu camera.
    EXPECT_EQ(drawing(), &menuCamera());

    tap("Canvas/Store/Back");
    ASSERT_TRUE(runUntil([&] { return active(kPage); }, 1.0));
    EXPECT_TRUE(orbitDrawing()) << "back on the page, back in orbit";
    run(1.0);
    // Back to the first entry, which shows Play again.
    drag(centre("Canvas/Upgrade/Prev"), centre("Canvas/Upgrade/Prev") + wobble, 4);
    EXPECT_EQ(page()._count, 0);
    ASSERT_TRUE(active("Canvas/Upgrade/Play"));
    drag(centre("Canvas/Upgrade/Play"), centre("Canvas/Upgrade/Play") + wobble, 4);
    // Play starts the level picked in openPage, so the choice has survived the visit to the store.
    ASSERT_TRUE(runUntil([&] { return engine->sceneName() == "Level1_1"; }, 1.0)) << engine->sceneName();
}

}  // namespace
}  // namespace ws::test
