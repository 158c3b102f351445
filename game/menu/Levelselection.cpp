/*
 * Builds the level grid from the scene's entries and runs it as a menu page. On creation the
 * children of each entry are collected into parallel lists, where index i belongs to level i + 1,
 * and the lock states, pictures and best runs are then written through those lists. Opening slides
 * the page in, turns to the fitting grid page and dims the menu behind. Choosing a level stores it
 * in Menupage::Levelselected and opens the upgrade page, while going back opens the menu page
 * again.
 */
#include "game/menu/Levelselection.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/Soundmanager.h"
#include "game/camera/Menucamfollow.h"
#include "game/menu/MenuSlide.h"
#include "game/menu/Menupage.h"
#include "game/menu/PageComponent.h"
#include "game/menu/Upgradepage.h"
#include "game/level/Levelcomplete.h"
#include "game/state/BestRuns.h"
#include "game/state/LevelPictures.h"
#include "game/state/Progress.h"
#include "game/tween/Tween.h"

namespace ws {

namespace {
constexpr float kDimAlpha = 0.4f;
const Color kLockedTint{0.6f, 0.6f, 0.6f, 1.0f};
const Color kOpenTint{1.0f};
const Color kLockedPictureTint{0.35f, 0.35f, 0.4f, 1.0f};

Object* childNamed(Object& entry, std::string_view name) {
    for (Transform* c : entry.transform().children()) {
        if (c->object().name() == name) return &c->object();
    }
    return nullptr;
}

// The line along a tile's top with the level's best time and stars; made here when the tile has none.
ui::Text* bestLine(Engine& e, Object& entry) {
    // A line the scene already has is used with its own layout; the result is null if that object
    // has no Text.
    if (Object* o = childNamed(entry, "Besttext")) return o->getComponent<ui::Text>();
    Object* o = e.createObject("Besttext", &entry);
    auto* r = o->addComponent<ui::RectTransform>();
    r->anchorMin = r->anchorMax = Vec2(0.5f);
    r->sizeDelta = Vec2(230, 24);
    r->setAnchoredPosition(Vec2(0, 86));
    auto* t = o->addComponent<ui::Text>();
    t->fontSize = 19;
    t->alignment = ui::TextAlign::Center;
    t->verticalAlignment = ui::TextVerticalAlign::Middle;
    // The line lies on the tile's button and must not take its taps.
    t->raycastTarget = false;
    return t;
}
}  // namespace

void Levelselection::onCreate() {
    // Every child counts as a level, with or without a button, so an extra child in between would
    // shift the numbers of all levels after it.
    const int count = Parentobj->transform().childCount();
    Alllevels.assign(count, {});
    Alllocks.assign(count, {});
    Allselectbtns.assign(count, {});
    Alllevelimgs.assign(count, {});
    Allleveltexts.assign(count, {});
    Allbesttexts.assign(count, {});
    Allthumbs.assign(count, {});
    for (int i = 0; i < count; ++i) {
        Object& entry = Parentobj->transform().child(i)->object();
        const size_t k = static_cast<size_t>(i);
        Alllevels[k] = &entry;
        Alllocks[k] = childNamed(entry, "Lock");
        Allselectbtns[k] = childNamed(entry, "Selectbtn");
        if (Object* img = childNamed(entry, "Levelimg")) Alllevelimgs[k] = img->getComponent<ui::Image>();
        if (Object* label = childNamed(entry, "Leveltext")) {
            Allleveltexts[k] = label->getComponent<ui::Text>();
            Allleveltexts[k]->text = "Level " + std::to_string(i + 1);
        }
        if (entry.getComponent<ui::Button>()) Allbesttexts[k] = bestLine(engine(), entry);
        if (Object* thumb = childNamed(entry, "Thumb")) Allthumbs[k] = thumb->getComponent<ui::Image>();
        if (entry.getComponent<ui::Button>() && (!Alllocks[k] || !Allselectbtns[k] || !Alllevelimgs[k]))
            Log::warning("Level entry '" + entry.path() + "' lacks its Lock, Selectbtn or Levelimg");
    }
    // This has to be read before the two calls below: the lock states and the first grid page both
    // depend on it. The position that park returns is the one Levelsopen later hands to
    // MenuSlide::open.
    Levelsunlocked = Progress::store(engine()).getInt(Menupage::Totallevelsunlocked);
    Checklevelsnow();
    Showgridpage(pageOfLevel(std::max(Levelsunlocked, 1)));
    Initialpos = MenuSlide::park(*this);
}

void Levelselection::onStart() {
    // The scene's tint is copied once, so that Callback can change the alpha alone and write the
    // colour back whole.
    Alpha = Levelscreenobj->color;
    Alpha.a = 0.0f;
    Levelscreenobj->color = Alpha;
    object().setActive(false);
}

void Levelselection::onUpdate() {
    const auto* pictures = engine().services().get<LevelPictures>();
    // Pictures may turn up or change while the page is open; comparing versions saves rewriting
    // every tile on each update.
    if (pictures && pictures->version() != picturesShown_) showPictures();
}

void Levelselection::showPictures() {
    const auto* pictures = engine().services().get<LevelPictures>();
    if (!pictures) return;
    picturesShown_ = pictures->version();
    for (size_t i = 0; i < Allthumbs.size(); ++i) {
        ui::Image* thumb = Allthumbs[i].get();
        const std::string file = pictures->file(static_cast<int>(i) + 1);
        // A level without a picture is passed over and keeps its star and number.
        if (!thumb || file.empty()) continue;
        const bool open = static_cast<int>(i) + 1 <= Levelsunlocked;
        thumb->picture = file;
        // A locked level's picture lies dark round its padlock.
        thumb->color = open ? kOpenTint : kLockedPictureTint;
        thumb->object().setActive(true);
        if (Object* star = Alllevelimgs[i] ? &Alllevelimgs[i]->object() : nullptr) star->setActive(false);
        if (Object* number = Alllevels[i] ? childNamed(*Alllevels[i], "Number") : nullptr) number->setActive(false);
    }
}

// Brings every tile in line with Levelsunlocked. With 3 levels unlocked, indexes 0 to 2 are open,
// and index 3, which is level 4, gets its padlock, the grey tint and a button that does not
// respond.
void Levelselection::Checklevelsnow() {
    for (size_t i = 0; i < Alllevels.size(); ++i) {
        Object* entry = Alllevels[i].get();
        ui::Button* button = entry ? entry->getComponent<ui::Button>() : nullptr;
        if (!button) continue;
        // An entry missing a child still gets the rest of its lock state.
        Object* lock = Alllocks[i].get();
        Object* select = Allselectbtns[i].get();
        ui::Image* img = Alllevelimgs[i].get();
        const bool open = static_cast<int>(i) + 1 <= Levelsunlocked;
        button->setInteractable(open);
        if (lock) lock->setActive(!open);
        if (select) select->setActive(false);
        if (img) img->color = open ? kOpenTint : kLockedTint;
    }
    // Called whatever the version is, because the tint of a picture also depends on whether its
    // level is open.
    showPictures();
    const BestRuns* best = engine().services().get<BestRuns>();
    for (size_t i = 0; i < Allbesttexts.size(); ++i) {
        ui::Text* line = Allbesttexts[i].get();
        if (!line) continue;
        const auto run = best ? best->best(static_cast<int>(i) + 1) : std::nullopt;
        // Without a recorded run the text is emptied, which also clears anything the scene had put
        // there.
        line->text = run ? "BEST " + Levelcomplete::elapsedText(run->time) + "   " + std::to_string(run->stars) + "/3 STARS" : "";
    }
}

int Levelselection::Gridpages() const {
    const int count = static_cast<int>(Alllevels.size());
    // The division rounds up so that a part-filled last page counts: 25 tiles at 12 a page give
    // (25 + 11) / 12 = 3. A Tilesperpage of 0, or tiles that all fit, give one page.
    return Tilesperpage > 0 && count > Tilesperpage ? (count + Tilesperpage - 1) / Tilesperpage : 1;
}

int Levelselection::pageOfLevel(int level) const {
    // With one page Tilesperpage may be 0, so this return also guards the division below. At 12 a
    // page, level 12 gives 11 / 12 = 0 and level 13 gives 12 / 12 = 1, the second page.
    if (Gridpages() == 1) return 0;
    return std::clamp((level - 1) / Tilesperpage, 0, Gridpages() - 1);
}

void Levelselection::Showgridpage(int page) {
    const int pages = Gridpages();
    // Clamping here lets Nextpage and Prevpage pass a page beyond either end; the grid then stays
    // on the page it shows.
    Gridpage = std::clamp(page, 0, pages - 1);
    if (_Prevpagebtn) _Prevpagebtn->setActive(pages > 1 && Gridpage > 0);
    if (_Nextpagebtn) _Nextpagebtn->setActive(pages > 1 && Gridpage < pages - 1);
    if (pages == 1) return;  // one page: the tiles keep whatever the scene gave them
    for (size_t i = 0; i < Alllevels.size(); ++i) {
        if (Object* entry = Alllevels[i].get()) entry->setActive(static_cast<int>(i) / Tilesperpage == Gridpage);
    }
}

void Levelselection::Nextpage() {
    Showgridpage(Gridpage + 1);
    _Soundmanager->Clicksound();
}

void Levelselection::Prevpage() {
    Showgridpage(Gridpage - 1);
    _Soundmanager->Clicksound();
}

void Levelselection::Levelsopen() {
    MenuSlide::open(*this, Initialpos);
    // Opens at the level chosen last, or at the highest open one if none was chosen yet. The lower
    // bound of 1 covers a store that holds no unlocked levels.
    Showgridpage(pageOfLevel(Menupage::Levelselected > 0 ? Menupage::Levelselected : std::max(Levelsunlocked, 1)));
    // The tween finds Callback by its name, so the method has to stay registered under the same
    // name in registerType.
    Tween::valueTo(Levelscreenobj->object(), 0.0f, kDimAlpha, {&object(), "Callback"}, {.duration = 0.15f});
    Checklevelsnow();
}

void Levelselection::Callback(float val) {
    Alpha.a = val;
    Levelscreenobj->color = Alpha;
}

void Levelselection::Levelsclose() {
    // A dimming tween still running would raise the alpha again.
    Tween::stop(Levelscreenobj->object());
    Callback(0.0f);
    MenuSlide::close(*this, Ease::InBack);
}

void Levelselection::Disableit() { object().setActive(false); }

// Levelnumber counts from 1 and is taken as given: the lock works through the buttons that
// Checklevelsnow turns off. The choice is stored before the upgrade page opens, so that page can
// already read it.
void Levelselection::Selectnow(int Levelnumber) {
    Log::info("Level select is : " + std::to_string(Levelnumber));
    Menupage::Levelselected = Levelnumber;
    Levelsclose();
    // The page may have switched itself off, as this one does in onStart, so it is made active
    // before it is told to open.
    _Upgradeobj->setActive(true);
    pageComponent<Upgradepage>(_Upgradeobj)->Upgradeopen();
    // The camera is optional here; without it the pages still change.
    if (Menucamfollow::Obj) Menucamfollow::Obj->Moveupgradepos();
    _Soundmanager->LevelClicksound();
}

// The way back to the menu. Levelselected is left alone, so the grid opens at the same level next
// time unless something else changes it.
void Levelselection::Showmenupage() {
    _Menuobj->setActive(true);
    pageComponent<Menupage>(_Menuobj)->Menuup();
    Levelsclose();
    _Soundmanager->Clicksound();
}

void Levelselection::registerType(TypeRegistry& registry) {
    registry.add<Levelselection>("Levelselection")
        .field("_Menuobj", &Levelselection::_Menuobj)
        .field("Parentobj", &Levelselection::Parentobj)
        .field("_Upgradeobj", &Levelselection::_Upgradeobj)
        .field("Levelscreenobj", &Levelselection::Levelscreenobj)
        .field("_Soundmanager", &Levelselection::_Soundmanager)
        .field("Tilesperpage", &Levelselection::Tilesperpage)
        .range(0, 1000)
        .field("_Prevpagebtn", &Levelselection::_Prevpagebtn)
        .field("_Nextpagebtn", &Levelselection::_Nextpagebtn)
        .method("Levelsopen", &Levelselection::Levelsopen)
        .method("Levelsclose", &Levelselection::Levelsclose)
        .method("Selectnow", &Levelselection::Selectnow)
        .method("Showmenupage", &Levelselection::Showmenupage)
        .method("Callback", &Levelselection::Callback)
        .method("Disableit", &Levelselection::Disableit)
        .method("Checklevelsnow", &Levelselection::Checklevelsnow)
        .method("Nextpage", &Levelselection::Nextpage)
        .method("Prevpage", &Levelselection::Prevpage);
}

}  // namespace ws
