#include "game/menu/Menupage.h"

#include "engine/prefs/PrefStore.h"

namespace ws {

void Menupage::Initializedatanow(PrefStore& store) {
    auto intDefault = [&](const std::string& key, int value) {
        if (!store.hasKey(key)) store.setInt(key, value);
    };
    auto stringDefault = [&](const std::string& key, const char* value) {
        if (!store.hasKey(key)) store.setString(key, value);
    };
    intDefault(Totallevelsunlocked, 1);
    intDefault(Totalcashavailable, 1000);
    stringDefault(Totalupgradeunlocked, "10000");
    stringDefault(Israted, "false");
    stringDefault(Isshared, "false");
    intDefault(Charcount_2, 5);
    intDefault(Charcount_3, 7);
    intDefault(Charcount_4, 9);
}

}  // namespace ws
