#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace ws {

class TypeRegistry;

class Animator;
class MeshRenderer;
class Object;
class PrefStore;
class Soundmanager;
namespace ui {
class Image;
class Text;
}  // namespace ui

// The suit page: browse the five characters on the display model, buy a locked
// one with cash or, for the last three, with rewarded videos, and play the chosen
// level with the last unlocked one shown.
class Upgradepage : public Component {
public:
    // Its fields and methods for content and calls by name (in its .cpp).
    static void registerType(TypeRegistry& registry);
    // One per character index 0 to 4; the pictures' count bounds browsing.
    std::vector<std::string> Totalupgradeimgs;  // sprites
    // Cash costs; the first suit for sale is meant to be bought with the cash of the first levels.
    std::vector<int> Totalcosttexts{0, 2000, 5000, 8000, 12000};
    Ref<ui::Image> _Upgradecharimg;
    Ref<ui::Text> _costtext;
    Ref<ui::Text> _Watchcounttext;
    Ref<ui::Text> _Availablecosttext;
    Ref<Object> Playbtn;
    Ref<Object> Buybtn;
    Ref<Object> _Watchvideobtn;
    Ref<Object> _FBbtn;
    Ref<Object> _Costbar;
    Ref<Object> _Levelobj;
    Ref<Object> _Storeobj;
    Ref<Object> _Loadingset;
    // Two per character: entries 2c and 2c + 1 are character c's.
    std::vector<Ref<Object>> _wingobjs;
    Ref<Animator> _Charanim;
    // The display model's materials (the first material of each renderer) and their textures by character.
    Ref<MeshRenderer> Body1;
    Ref<MeshRenderer> Body2;
    Ref<MeshRenderer> Bagmat;
    Ref<MeshRenderer> Helmetmat;
    std::vector<std::string> Charactertexture1;
    std::vector<std::string> Chartexture2;
    std::vector<std::string> Bagtextures;
    std::vector<std::string> Helmettextures;
    Ref<Soundmanager> _Soundmanager;

    int _count = 0;              // character index shown
    int Unlockedcharnumber = 0;  // last unlocked index shown: the one that plays
    Vec3 Initialpos{0.0f};

    void onStart() override;

    void Upgradeopen();
    void Upgradeclose();
    void Disableit();
    void Prevclick();
    void Nextclick();
    void Puchasecharnow();
    void watchvideonow();
    void Gogolevelnow();
    void showlevlselectionpage();
    void Showstorepage();
    void Fbshare() {}
    void Checkcharnow();
    int Getindexvalue(int _Upgradenumber);
    void Unlockcharnow(int Numebertounlock);
    void Showavailabletext();
    void Disablewings(bool status);

private:
    PrefStore& store();
    void browsed();
};

}  // namespace ws
