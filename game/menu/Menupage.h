#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/state/MenuValues.h"

namespace ws {

class TypeRegistry;

class Object;
class PrefStore;
class Soundmanager;

// The main menu, the hub between the menu pages, and the owner of the progress
// key names and of the level the player picked (MenuValues).
class Menupage : public Component, public MenuValues {
public:
    // Its fields and methods for content and calls by name (in its .cpp).
    static void registerType(TypeRegistry& registry);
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
