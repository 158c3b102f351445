#pragma once
#include <string>

namespace ws {

// The class-level values the menu hands to a level and back: the progress key
// names, the level picked and whether one was just completed. Menupage owns
// them (it inherits them, so `Menupage::Levelselected` names the same value);
// they sit here so the level and camera read them without knowing the menu.
struct MenuValues {
    // Key names of the progress store, each the same text as its name.
    inline static const std::string Totalupgradeunlocked = "Totalupgradeunlocked";
    inline static const std::string Totallevelsunlocked = "Totallevelsunlocked";
    inline static const std::string Totalcashavailable = "Totalcashavailable";
    inline static const std::string Charcount_2 = "Charcount_2";
    inline static const std::string Charcount_3 = "Charcount_3";
    inline static const std::string Charcount_4 = "Charcount_4";
    inline static const std::string Israted = "Israted";
    inline static const std::string Isshared = "Isshared";

    // The level to play (1 to scenes::kLevelCount).
    inline static int Levelselected = 1;
    // A level was just completed: the next menu visit opens the character page.
    inline static bool Islevelcomplete = false;
};

}  // namespace ws
