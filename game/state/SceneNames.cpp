/*
 * Fixes the level count from WS_LEVEL_COUNT and spells level scene names.
 */
#include "game/state/SceneNames.h"

namespace ws::scenes {

const int kLevelCount = WS_LEVEL_COUNT;

std::string levelScene(int level) { return "Level" + std::to_string(level) + "_1"; }

}  // namespace ws::scenes
