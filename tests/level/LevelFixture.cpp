/*
 * Builds one complete headless game for each test and gives the tests short calls to drive and
 * inspect it. The constructor resets the class-level values, makes the run, registers a recording
 * device and places the ad objects. A test then calls play() to load a level, launch() if it needs
 * the flight controls, and frames(), runFor() or click() to move time on. Time passes only through
 * these calls, so the checks between them see a game that stands still.
 */
#include "tests/level/LevelFixture.h"

#include <stdexcept>

#include "engine/core/Object.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/AdController.h"
#include "game/ads/AdManager.h"
#include "game/camera/Camfollow.h"
#include "game/level/UIcontrol.h"
#include "game/menu/Menupage.h"
#include "game/player/wing.h"
#include "tests/support/ClassValues.h"
#include "tests/support/GameRun.h"

namespace ws::test {
namespace {

// A headless run of the game on this folder's content, with seed 11.
Options levelRun(const TempFolder& folder) {
    Options o = headlessRun(folder);
    o.contentDir = LEVEL_TEST_CONTENT;
    o.seed = 11;
    return o;
}

// Class-level values as a fresh run of the game has them, then the run.
std::unique_ptr<Engine> freshRun(const TempFolder& folder) {
    // Class-level values outlive an engine in the same process, so they are reset before the game
    // is made and can read them.
    resetClassValues();
    std::unique_ptr<Engine> run = makeGame(levelRun(folder));
    if (!run) throw std::runtime_error("the level run cannot be made");
    return run;
}

}  // namespace

// Members are built in declaration order: the folder, the log capture, then the game, so the
// capture is already there while the game is made.
LevelFixture::LevelFixture() : folder_("level"), game_(freshRun(folder_)), engine(*game_) {
    store = engine.services().get<PrefStore>();
    auto recorder = std::make_shared<RecordingDevice>();
    device = recorder.get();
    engine.services().add<Device>(recorder);
    ui = engine.services().get<ui::UiSystem>();
    ui->setScreenSize(Vec2(1920, 1080));
    Menupage::Initializedatanow(*store);

    // The facade survives every scene load of the test, as in the game.
    Object* ads = engine.createObject("Ads");
    // Tests run 1 s and then count on a loaded interstitial, so the delay has to stay well below
    // that.
    ads->addComponent<AdController>()->loadDelay = 0.1f;
    ads->addComponent<AdManager>();
}

LevelFixture::~LevelFixture() { game_.reset(); }

void LevelFixture::play(int level) {
    // Set before the load, so that the level's objects find the chosen level as they start.
    Menupage::Levelselected = level;
    ASSERT_TRUE(engine.loadSceneNow("Level" + std::to_string(level) + "_1"));
    frames(1);
    ASSERT_TRUE(UIcontrol::obj);
    ASSERT_TRUE(wing::obj);
}

void LevelFixture::launch() {
    runFor(6.2f);  // 4 s intro, 0.5 s jump, 1.5 s until the camera is stable
    ASSERT_TRUE(active("/Hud/Controls"));
    ASSERT_TRUE(player().Isstartnow);
}

void LevelFixture::frames(int n, float seconds) {
    for (int i = 0; i < n; ++i) engine.frame(seconds);
}

// The added half rounds to the nearest frame: 0.26 s gives 13 frames even if the division lands
// just under 13.
void LevelFixture::runFor(float seconds) { frames(static_cast<int>(seconds / kFrame + 0.5f)); }

bool LevelFixture::click(const std::string& path) {
    // True means the element was found, not that it reacted: a press on a locked button also
    // returns true. The frame that follows lets a scene change asked for by the press happen
    // before the test looks.
    const bool found = ui->click(path);
    frames(1);
    return found;
}

bool LevelFixture::active(const std::string& path) const {
    Object* o = engine.findObject(path);
    // A wrong path is recorded as a failure, otherwise a check that something is inactive would
    // pass on a misspelt name.
    if (!o) ADD_FAILURE() << "no object " << path;
    return o && o->activeInHierarchy();
}

const std::string& LevelFixture::text(const std::string& path) const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none = "<missing>";
    Object* o = engine.findObject(path);
    ui::Text* t = o ? o->getComponent<ui::Text>() : nullptr;
    if (!t) ADD_FAILURE() << "no text at " << path;
    return t ? t->text : none;
}

// These accessors dereference without a check, so they need a level loaded by play().
UIcontrol& LevelFixture::hud() const { return *UIcontrol::obj; }
wing& LevelFixture::player() const { return *wing::obj; }
Camfollow& LevelFixture::camera() const { return *engine.findObject("/Camera")->getComponent<Camfollow>(); }

}  // namespace ws::test
