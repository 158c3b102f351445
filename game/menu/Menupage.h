#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ws {

class Object;
class PrefStore;
class Soundmanager;

// The main menu, the hub between the menu pages, and the owner of the progress
// key names and of the level the player picked.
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

    Ref<Object> _Levelsobj;    // level selection page
    Ref<Object> _Settingsobj;  // settings page
    Ref<Object> _Upgradeobj;   // character page
    Ref<Object> _set1;         // leaves downwards
    Ref<Object> _set2;         // leaves upwards
    Ref<Object> _Frame1;
    Ref<Object> _Frame2;
    Ref<Soundmanager> _Soundmanager;

    // Writes the default of every absent key, in a fixed order; present keys keep
    // whatever they hold, 0 and "" included.
    static void Initializedatanow(PrefStore& store);
    // The stored open-level count as a level to play: 16 (all fifteen done) plays 15.
    static int playableLevel(int level);

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

    void Menuup();
    void Menudown();
    void Disableit();
    void Levelsopen();
    void Settingsopen();
    void Showupgradenow();
    void Moregamesopen();
    void Showleaderboards() {}
    void Showachievements() {}

private:
    // The menu camera reads Islevelcomplete at its own set-up; clearing it waits
    // until every set-up of the scene has run.
    bool clearLevelcomplete_ = false;
};

}  // namespace ws
