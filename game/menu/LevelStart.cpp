#include "game/menu/LevelStart.h"

#include <filesystem>

#include "engine/core/Engine.h"
#include "game/level/UIcontrol.h"
#include "game/menu/Menupage.h"
#include "game/state/Progress.h"
#include "game/state/SceneNames.h"

namespace ws {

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
    if (!std::filesystem::exists(engine.contentDir() / "scenes" / (scene + ".json"))) {
        error = "level " + std::to_string(level) + " has no scene yet (content/scenes/" + scene + ".json)";
        return false;
    }
    Menupage::Initializedatanow(Progress::store(engine));
    Menupage::Levelselected = level;
    UIcontrol::Playernumber = suit;
    UIcontrol::Clearsavepose();
    return engine.loadSceneNow(scene);
}

}  // namespace ws
