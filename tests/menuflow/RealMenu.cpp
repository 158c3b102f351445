#include "tests/menuflow/RealMenu.h"

#include <fstream>
#include <random>
#include <stdexcept>

#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "tests/support/ClassValues.h"

namespace ws::test {

RealMenu::RealMenu() {
    std::random_device rd;
    dir = std::filesystem::temp_directory_path() / ("ws-realmenu-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    resetClassValues();
}

RealMenu::~RealMenu() {
    engine.reset();
    std::filesystem::remove_all(dir);
    resetClassValues();
}

void RealMenu::start(const std::string& scene, const std::string& script) {
    options.headless = true;
    options.dataDir = (dir / "data").string();
    if (!scene.empty()) options.scene = scene;
    if (!script.empty()) {
        std::ofstream(dir / "script.jsonl") << script;
        options.inputScript = (dir / "script.jsonl").string();
    }
    std::string error;
    engine = GameSetup::makeEngine(options, error);
    ASSERT_TRUE(engine) << error;
    ASSERT_TRUE(GameSetup::loadFirstScene(*engine, options));
}

void RealMenu::frame() { engine->frame(GameSetup::kHeadlessFrame); }

void RealMenu::runFor(double seconds) {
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
