#pragma once
#include <string>

#include "engine/core/Component.h"

namespace ws {

class PrefStore;

// The main menu and the owner of the progress key names and of the level the
// player picked. The page's own behaviour comes with the menu scene.
class Menupage : public Component {
public:
    // Key names of the progress store, each the same text as its name.
    inline static const std::string Totalupgradeunlocked = "Totalupgradeunlocked";
    inline static const std::string Totallevelsunlocked = "Totallevelsunlocked";
    inline static const std::string Totalcashavailable = "Totalcashavailable";
    inline static const std::string Charcount_2 = "Charcount_2";
    inline static const std::string Charcount_3 = "Charcount_3";
    inline static const std::string Charcount_4 = "Charcount_4";
    inline static const std::string Israted = "Israted";
    inline static const std::string Isshared = "Isshared";

    // The level to play (1 to 15).
    inline static int Levelselected = 1;
    // A level was just completed: the next menu visit opens the character page.
    inline static bool Islevelcomplete = false;

    // Writes the default of every absent key, in a fixed order; present keys keep
    // whatever they hold, 0 and "" included.
    static void Initializedatanow(PrefStore& store);
};

}  // namespace ws
