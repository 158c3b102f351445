/*
 * Brings the game straight into one level with a chosen suit, doing the setup that the menu would
 * have done on the way. The level, the suit and the scene file are checked first, so a refused
 * request leaves the store, the selections and the current scene as they were.
 */
#include "game/menu/LevelStart.h"


#include "engine/core/Device.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/level/UIcontrol.h"
#include "game/menu/Menupage.h"
#include "game/state/Progress.h"
#include "game/state/SceneNames.h"

namespace ws {

namespace {
// What the boot leaves alive for the rest of the run: the ad facade of the loader
// and the quit dialog of the menu (each marks itself to survive scene loads).
constexpr const char* kSurvivors[] = {"Admanager", "Quitdialog"};
}  // namespace

bool LevelStart::fromCommandLine(Engine& engine, int level, int suit, std::string& error) {
    if (level < 1 || level > scenes::kLevelCount) {
        error = "there is no level " + std::to_string(level) + " (levels are 1 to " +
                std::to_string(scenes::kLevelCount) + ")";
        return false;
    }
    if (suit < 1 || suit > Progress::kCharacterCount) {
        error = "there is no suit " + std::to_string(suit) + " (suits are 1 to " +
                std::to_string(Progress::kCharacterCount) + ")";
        return false;
    }
    const std::string scene = scenes::levelScene(level);
    if (!engine.files().exists(engine.contentDir() / "scenes" / (scene + ".json"))) {
        error = "level " + std::to_string(level) + " has no scene yet (content/scenes/" + scene + ".json)";
        return false;
    }
    // The store, the selections and the cleared save pose have to be in place before the load,
    // since the level's objects may read them as soon as they are created.
    Menupage::Initializedatanow(Progress::store(engine));
    if (Device* d = engine.services().get<Device>()) d->setScreenSleepAllowed(false);
    Menupage::Levelselected = level;
    UIcontrol::Playernumber = suit;
    UIcontrol::Clearsavepose();
    // A failed load returns without touching `error`; the three checks above are what fill it.
    if (!engine.loadSceneNow(scene)) return false;
    // Created after the load, so that this scene change cannot take them away.
    for (const char* name : kSurvivors) {
        auto prefab = engine.prefab(name);
        if (prefab) {
            engine.instantiate(*prefab);
        } else {
            Log::warning(std::string("--level: no prefab ") + name + " in the content; the level runs without it");
        }
    }
    return true;
}

}  // namespace ws
