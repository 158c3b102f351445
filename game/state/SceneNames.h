#pragma once
#include <string>

namespace ws::scenes {

// The scenes the game loads. The splash is build index 0 and hands over to the
// loader at build index 1, which opens the menu.
constexpr int kSplashIndex = 0;
constexpr int kLoaderIndex = 1;
inline constexpr const char* kMenu = "Menu";
// Names the quit dialog knows; no code loads them.
inline constexpr const char* kUpgradecar = "Upgradecar";
inline constexpr const char* kLoopscene1 = "Loopscene1";
// The rows of the level table, content/levels.json (read by the build).
extern const int kLevelCount;

// "Level" + number + "_1": level 3 is "Level3_1".
std::string levelScene(int level);

}  // namespace ws::scenes
