/*
 * Runs the real game headless for menu tests, with game time moved on only by explicit frames. A
 * test calls start first, since the other helpers use the engine it makes; key presses, waits and
 * object look-ups then all work on that engine.
 */
#include "tests/menuflow/RealMenu.h"

#include <stdexcept>

#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "tests/support/ClassValues.h"
#include "tests/support/GameRun.h"

namespace ws::test {

RealMenu::RealMenu() : folder("realmenu") { resetClassValues(); }

RealMenu::~RealMenu() {
    engine.reset();
    resetClassValues();
}

void RealMenu::start(const std::string& scene, const std::string& script) {
    options = headlessRun(folder, options);
    if (!scene.empty()) options.scene = scene;
    if (!script.empty()) playScript(options, folder, script);
    engine = makeGame(options);
    ASSERT_TRUE(engine);
    ASSERT_TRUE(loadFirstScene(*engine, options));
}

void RealMenu::frame() { engine->frame(GameSetup::kHeadlessFrame); }

void RealMenu::key(const char* name, int after) {
    Input& in = *engine->services().get<Input>();
    // The release is queued after the press has had its frame, so it is seen in the next one. With
    // `after` at 0 it stays queued until the caller runs a frame.
    in.push(KeyEvent{name, true});
    frame();
    in.push(KeyEvent{name, false});
    for (int i = 0; i < after; ++i) frame();
}

void RealMenu::runFor(double seconds) {
    // The small tolerance in the loop keeps rounding in the summed time from adding a frame: 0.5 s
    // is 30 frames of 1/60 s, not 31.
    const double end = now() + seconds;
    while (now() + 1e-6 < end) frame();
}

bool RealMenu::runUntil(const std::function<bool()>& done, double limit) {
    const double end = now() + limit;
    while (now() < end) {
        frame();
        if (done()) return true;
    }
    return false;
}

double RealMenu::now() const { return engine->time().unscaledTime(); }

Object& RealMenu::find(const std::string& path) const {
    Object* o = engine->findObject(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
}

bool RealMenu::active(const std::string& path) const {
    Object* o = engine->findObject(path);
    return o && o->activeInHierarchy();
}

}  // namespace ws::test
