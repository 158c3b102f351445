/*
 * Builds the engine for a chosen level and advances it by a fixed frame. start() must succeed
 * first, since the other helpers dereference the engine or the statics it checks. Waits are
 * measured in unscaled time, so they still end while the game is frozen.
 */
#include "tests/levels/LevelScene.h"

#include <stdexcept>

#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/level/UIcontrol.h"
#include "game/player/wing.h"
#include "tests/support/ClassValues.h"
#include "tests/support/GameRun.h"

namespace ws::test {

LevelScene::LevelScene() : folder_("levels") { resetClassValues(); }

// Members are destroyed in reverse order of declaration, so without this reset the engine would
// outlive the log capture and the temporary folder.
LevelScene::~LevelScene() { engine.reset(); }

void LevelScene::start(int level, const std::string& script, bool autopilot) {
    Options o = headlessRun(folder_);
    o.level = level;
    o.autopilot = autopilot;
    if (!script.empty()) playScript(o, folder_, script);
    engine = makeGame(o);
    ASSERT_TRUE(engine);
    ASSERT_TRUE(loadFirstScene(*engine, o));
    frame();
    ASSERT_TRUE(wing::obj) << "the spawner made no player";
    ASSERT_TRUE(UIcontrol::obj) << "the level has no HUD";
}

void LevelScene::frame() { engine->frame(GameSetup::kHeadlessFrame); }

void LevelScene::runFor(double seconds) {
    // The 1e-6 slack absorbs rounding: 0.5 s takes 30 frames of 1/60 s, not 31.
    const double end = now() + seconds;
    while (now() + 1e-6 < end) frame();
}

bool LevelScene::runWhileNot(const std::function<bool()>& done, double limit) {
    const double end = now() + limit;
    while (now() < end) {
        frame();
        if (done()) return true;
    }
    return false;
}

double LevelScene::now() const { return engine->time().unscaledTime(); }
float LevelScene::timeScale() const { return engine->time().timeScale(); }
UIcontrol& LevelScene::hud() const { return *UIcontrol::obj; }
wing& LevelScene::player() const { return *wing::obj; }

Object& LevelScene::find(const std::string& path) const {
    Object* o = engine->findObject(path);
    // Throwing makes a wrong path fail the test, where active() could otherwise pass it off as
    // merely inactive.
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
}

int LevelScene::countTagged(const std::string& tag) const {
    int n = 0;
    Transform& course = find("Course").transform();
    // Looks at direct children only; deeper descendants are not counted.
    for (int i = 0; i < course.childCount(); ++i) {
        if (course.child(i)->object().tag() == tag) ++n;
    }
    return n;
}

bool LevelScene::active(const std::string& path) const { return find(path).activeInHierarchy(); }

}  // namespace ws::test
