#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace ws {

class TypeRegistry;

class Object;
class Soundmanager;
namespace ui {
class Image;
class Text;
}  // namespace ui

// The level grid: entries above the highest open level are locked and grey;
// choosing an open one remembers it and hands over to the character page.
class Levelselection : public Component {
public:
    // Its fields and methods for content and calls by name (in its .cpp).
    static void registerType(TypeRegistry& registry);
    Ref<Object> _Menuobj;
    // Its children are the level entries, level 1 first. An entry with a button
    // has the children "Lock", "Selectbtn" and "Levelimg", and may have "Leveltext".
    Ref<Object> Parentobj;
    Ref<Object> _Upgradeobj;
    Ref<ui::Image> Levelscreenobj;  // dims the menu behind the grid
    Ref<Soundmanager> _Soundmanager;

    // Filled on creation, one slot per entry; a slot stays empty where the entry lacks that child.
    std::vector<Ref<Object>> Alllevels;
    std::vector<Ref<Object>> Alllocks;
    std::vector<Ref<Object>> Allselectbtns;
    std::vector<Ref<ui::Image>> Alllevelimgs;
    std::vector<Ref<ui::Text>> Allleveltexts;
    std::vector<Ref<ui::Text>> Allbesttexts;  // by level, the best time and stars
    std::vector<Ref<ui::Image>> Allthumbs;     // by level, its picture where the entry has a "Thumb"
    int Levelsunlocked = 0;  // read once, on creation: the store only changes inside levels
    // More levels than fit: the grid shows them a page at a time, turned by the two arrows
    // (shown only when there is more than one page). 0: every tile on one page.
    int Tilesperpage = 0;
    Ref<Object> _Prevpagebtn;
    Ref<Object> _Nextpagebtn;
    int Gridpage = 0;
    Vec3 Initialpos{0.0f};
    Color Alpha{0.0f};

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

    void Levelsopen();
    void Levelsclose();
    void Selectnow(int Levelnumber);
    void Showmenupage();
    void Callback(float val);
    void Disableit();
    void Checklevelsnow();
    int Gridpages() const;
    void Showgridpage(int page);
    void Nextpage();
    void Prevpage();

private:
    int pageOfLevel(int level) const;
    // Shows each level's picture (LevelPictures) on its tile, over the plain star and number.
    void showPictures();
    unsigned picturesShown_ = 0;
};

}  // namespace ws
