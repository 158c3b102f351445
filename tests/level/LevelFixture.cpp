#include "tests/level/LevelFixture.h"

#include <unistd.h>

#include "engine/anim/AnimTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"
#include "game/GameTypes.h"
#include "game/ads/AdController.h"
#include "game/ads/AdManager.h"
#include "game/camera/Camfollow.h"
#include "game/level/UIcontrol.h"
#include "game/menu/Menupage.h"
#include "game/player/wing.h"
#include "tests/support/ClassValues.h"

namespace ws::test {
namespace {

std::filesystem::path freshDataDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ws-level-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temp folder");
    return pattern;
}

void registerTypes() {
    TypeRegistry& r = TypeRegistry::instance();
    registerAnimTypes(r);
    registerAudioTypes(r);
    registerPhysicsTypes(r);
    registerUiTypes(r);
    registerRenderTypes(r);
    registerGameTypes(r);
}

}  // namespace

LevelFixture::LevelFixture() : dataDir(freshDataDir()), engine(EngineConfig{LEVEL_TEST_CONTENT, 11}) {
    registerTypes();
    resetClassValues();
    PhysicsSystem::install(engine);
    store = std::shared_ptr<PrefStore>(PrefStore::open(dataDir));
    engine.services().add(store);
    auto recorder = std::make_shared<RecordingDevice>();
    device = recorder.get();
    engine.services().add<Device>(recorder);
    auto uiSystem = std::make_shared<ui::UiSystem>(engine);
    ui = engine.services().add(uiSystem);
    ui->setScreenSize(Vec2(1920, 1080));
    engine.addSystem(ui);
    Menupage::Initializedatanow(*store);

    // The facade survives every scene load of the test, as in the game.
    Object* ads = engine.createObject("Ads");
    ads->addComponent<AdController>()->loadDelay = 0.1f;
    ads->addComponent<AdManager>();
}

LevelFixture::~LevelFixture() {
    engine.removeSystem(ui);
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

void LevelFixture::play(int level) {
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

void LevelFixture::runFor(float seconds) { frames(static_cast<int>(seconds / kFrame + 0.5f)); }

bool LevelFixture::click(const std::string& path) {
    const bool found = ui->click(path);
    frames(1);
    return found;
}

bool LevelFixture::active(const std::string& path) const {
    Object* o = engine.findObject(path);
    if (!o) ADD_FAILURE() << "no object " << path;
    return o && o->activeInHierarchy();
}

const std::string& LevelFixture::text(const std::string& path) const {
    static const std::string none = "<missing>";
    Object* o = engine.findObject(path);
    ui::Text* t = o ? o->getComponent<ui::Text>() : nullptr;
    if (!t) ADD_FAILURE() << "no text at " << path;
    return t ? t->text : none;
}

UIcontrol& LevelFixture::hud() const { return *UIcontrol::obj; }
wing& LevelFixture::player() const { return *wing::obj; }
Camfollow& LevelFixture::camera() const { return *engine.findObject("/Camera")->getComponent<Camfollow>(); }

}  // namespace ws::test
