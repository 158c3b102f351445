#include "game/menu/QuitPage.h"

#include "engine/core/Device.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "game/menu/onMousePress.h"
#include "game/scenery/KeyShortcut.h"
#include "game/state/SceneNames.h"
#include "game/tween/Tween.h"

namespace ws {

namespace {
constexpr float kTintAlpha = 0.6f;
constexpr float kFadeTime = 0.5f;
}  // namespace

void QuitPage::onCreate() {
    // Each menu visit brings a new dialog while the last one survives the load:
    // the newest takes over, so only one answers the keys.
    if (obj && obj.get() != this) engine().destroy(&obj->object());
    obj = this;
    TintScaleVal = Tint->transform().localScale();
    Tween::fadeTo(*Tint, 0.0f, {.duration = 0.0f, .realtime = true});
    Tween::scaleTo(*Tint, Vec3(0.0f), {.duration = 0.0f, .realtime = true});
    Quit_Page->setActive(false);
}

void QuitPage::onStart() { engine().dontDestroyOnLoad(object()); }

void QuitPage::onUpdate() {
    const Input* input = engine().services().get<Input>();
    if (!input || !(input->keyDown("Escape") || input->keyDown("AC Back"))) return;
    // Escape goes back first: a page's Back button or the pause panel's resume.
    if (!Quit_Page->activeSelf() && input->keyDown("Escape") && KeyShortcut::answers(engine(), "Escape")) return;
    // The back key answers an open dialog with "no".
    if (Quit_Page->activeSelf()) {
        HideQuitPage();
    } else {
        ShowQuitPage();
    }
}

void QuitPage::ShowQuitPage() {
    Quit_Page->setActive(true);
    if (engine().sceneName() == scenes::kLoopscene1) engine().time().setTimeScale(0.0f);
    // A shrink still waiting from a quick close would hide the tint again.
    Tween::stop(*Tint);
    Tween::scaleTo(*Tint, TintScaleVal, {.duration = 0.0f, .realtime = true});
    Tween::fadeTo(*Tint, kTintAlpha, {.duration = kFadeTime, .realtime = true});
}

void QuitPage::HideQuitPage() {
    float shrinkDelay = 0.2f;
    const std::string& scene = engine().sceneName();
    if (scene == scenes::kUpgradecar) {
        engine().time().setTimeScale(1.0f);
    } else if (scene == scenes::kLoopscene1) {
        engine().time().setTimeScale(1.0f);
        shrinkDelay = 0.0f;
    }
    Tween::fadeTo(*Tint, 0.0f, {.duration = kFadeTime, .realtime = true});
    Tween::scaleTo(*Tint, Vec3(0.0f), {.duration = 0.0f, .delay = shrinkDelay, .realtime = true});
    Quit_Page->setActive(false);
}

void QuitPage::QuitGame() {
    HideQuitPage();
    if (Device* device = engine().services().get<Device>()) {
        device->quit();
    } else {
        engine().requestQuit();
    }
}

void QuitPage::registerType(TypeRegistry& registry) {
    registry.add<QuitPage>("QuitPage")
        .field("Quit_Page", &QuitPage::Quit_Page)
        .field("Tint", &QuitPage::Tint)
        .method("ShowQuitPage", &QuitPage::ShowQuitPage)
        .method("HideQuitPage", &QuitPage::HideQuitPage)
        .method("QuitGame", &QuitPage::QuitGame);
}

}  // namespace ws
