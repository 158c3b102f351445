/*
 * Builds a complete headless game for each test and drives it by object path, fixed frames and
 * simulated input. The constructor fills a content folder, makes the engine from it and then
 * fetches the services the tests use; no scene exists until load() is called. Time passes only
 * through frame(), which run(), load() and key() call.
 */
#include "tests/menu/MenuFixture.h"

#include <filesystem>
#include <stdexcept>

#include "engine/core/Device.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/prefs/PrefStore.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/ClassValues.h"
#include "tests/support/GameRun.h"

namespace ws::test {

MenuFixture::MenuFixture() : folder_("menu") {
    // Static members outlive a test's engine, so they are reset before this one is made and again
    // after it is gone.
    resetClassValues();

    // Without overwrite_existing, a file already present in the target folder would make the copy
    // fail with an exception.
    std::filesystem::copy(MENU_TEST_CONTENT, content.dir(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    // The clips are written after the copy, which could otherwise replace them with files of the
    // same name.
    content.clip("menumusic", 20.0);
    content.clip("click", 0.2);
    content.clip("levelclick", 0.2);
    content.clip("menuplayer", 5.0);

    Options o = headlessRun(folder_);
    o.contentDir = content.dir().string();
    engine = makeGame(o);
    // Throws because the fatal assertions of the test library return from their function and
    // cannot be used in a constructor.
    if (!engine) throw std::runtime_error("the menu run cannot be made");
    // These pointers are borrowed from the engine's services, so they must not be used once the
    // engine is reset.
    device = engine->services().get<Device>();
    store = engine->services().get<PrefStore>();
    settings = engine->services().get<SettingsStore>();
    input = engine->services().get<Input>();
    ui = engine->services().get<ui::UiSystem>();
}

MenuFixture::~MenuFixture() {
    engine.reset();
    resetClassValues();
}

void MenuFixture::load(const std::string& scene) {
    // A failed assertion leaves only load(), not the test that called it.
    ASSERT_TRUE(engine->loadSceneNow(scene)) << scene;
    frame();
}

void MenuFixture::run(float seconds) {
    // Adding 0.5 rounds to the nearest frame, so 0.16 s gives 16 frames even if the float division
    // lands just below 16.
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) frame();
}

Object& MenuFixture::find(const std::string& path) const {
    Object* o = engine->findObject(path);
    if (!o) throw std::runtime_error("no object at " + path);
    return *o;
}

float MenuFixture::localX(const std::string& path) const { return find(path).transform().localPosition().x; }
float MenuFixture::localY(const std::string& path) const { return find(path).transform().localPosition().y; }
bool MenuFixture::active(const std::string& path) const { return find(path).activeSelf(); }

void MenuFixture::click(const std::string& path) { ASSERT_TRUE(ui->click(path)) << path; }

void MenuFixture::call(const std::string& path, const std::string& method, const MethodArg& arg) {
    for (const auto& c : find(path).components()) {
        // The first component that has the method gets the call, and later ones are not tried.
        if (c->type() && c->type()->method(method)) {
            c->call(method, arg);
            return;
        }
    }
    ADD_FAILURE() << "no method " << method << " on " << path;
}

void MenuFixture::openUpgradePage(int level) {
    click("Canvas/Mainmenu/Set1/Play");
    run(0.2f);
    // The level must already be open, since a locked entry would leave the character page closed.
    click("Canvas/Levels/Grid/Level" + std::to_string(level));
    run(0.7f);
}

// Press and release take a frame each, so a key costs 0.02 s, which counts in tests that measure
// time.
void MenuFixture::key(const std::string& name) {
    input->push(KeyEvent{name, true});
    frame();
    input->push(KeyEvent{name, false});
    frame();
}

}  // namespace ws::test
