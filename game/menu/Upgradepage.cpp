/*
 * Lets the player browse characters, buy or unlock them and start a level. _count is the character
 * on view and indexes the parallel lists of pictures, costs and textures, while Unlockedcharnumber
 * is the last owned one viewed and the one that plays. Browsing, buying and the video button all
 * end in Checkcharnow, which redraws the page from the progress store. Ownership and cash are read
 * from that store each time, so a change must be written before the redraw.
 */
#include "game/menu/Upgradepage.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdManager.h"
#include "game/audio/Soundmanager.h"
#include "game/camera/Menucamfollow.h"
#include "game/level/UIcontrol.h"
#include "game/menu/Levelselection.h"
#include "game/menu/MenuSlide.h"
#include "game/menu/Menupage.h"
#include "game/menu/PageComponent.h"
#include "game/menu/Storepage.h"
#include "game/state/Progress.h"
#include "game/state/SceneNames.h"

namespace ws {

namespace {
// The characters that can also be unlocked by videos, each with its counter key.
const std::string* videoCounter(int index) {
    // Characters 0 and 1 have no counter, so they get a null pointer and no video button.
    switch (index) {
        case 2: return &Menupage::Charcount_2;
        case 3: return &Menupage::Charcount_3;
        case 4: return &Menupage::Charcount_4;
        default: return nullptr;
    }
}

// Uses the checked vector at: an index past the end throws, and so does a negative one, since the
// cast turns it into a huge value. A list shorter than the others therefore fails here instead of
// reading stray memory.
template <class T>
const T& at(const std::vector<T>& items, int index) {
    return items.at(static_cast<size_t>(index));
}
}  // namespace

PrefStore& Upgradepage::store() { return Progress::store(engine()); }

void Upgradepage::onStart() {
    // Begins with the first character, then draws it before the page is parked and deactivated, so
    // the figure is already dressed when the page opens.
    _count = 0;
    Checkcharnow();
    Initialpos = MenuSlide::park(*this);
    object().setActive(false);
}

void Upgradepage::Upgradeopen() { MenuSlide::open(*this, Initialpos); }

// Uses InBack where the settings and store pages use OutBack; the duration is the same.
void Upgradepage::Upgradeclose() { MenuSlide::close(*this, Ease::InBack); }

void Upgradepage::Disableit() { object().setActive(false); }

// Starts by hiding all the buttons, then turns on those that fit, so nothing stays over from the
// character viewed before. An owned character gets Play and no cost bar; a locked one gets Buy,
// its price and, for 2 to 4, the video button with the count left.
void Upgradepage::Checkcharnow() {
    Playbtn->setActive(false);
    Buybtn->setActive(false);
    _Watchvideobtn->setActive(false);
    _FBbtn->setActive(false);
    _Costbar->setActive(true);
    if (Getindexvalue(_count) == 1) {
        Playbtn->setActive(true);
        _costtext->text.clear();
        // Changes only for owned characters. Moving from an owned 0 to a locked 1 leaves it at 0,
        // so a level still starts with a character the player has.
        Unlockedcharnumber = _count;
        _Costbar->setActive(false);
    } else {
        Buybtn->setActive(true);
        if (const std::string* counter = videoCounter(_count)) {
            _Watchvideobtn->setActive(true);
            _Watchcounttext->text = std::to_string(store().getInt(*counter));
        }
        _costtext->text = std::to_string(at(Totalcosttexts, _count));
    }
    _Upgradecharimg->sprite = at(Totalupgradeimgs, _count);
    Disablewings(true);
    Showavailabletext();
}

// A result of 1 means owned; Checkcharnow treats anything else as locked.
int Upgradepage::Getindexvalue(int _Upgradenumber) {
    return Progress::unlockedAt(store().getString(Menupage::Totalupgradeunlocked), _Upgradenumber);
}

// Rewrites the whole unlock string with one entry changed, leaving the redraw to the caller.
void Upgradepage::Unlockcharnow(int Numebertounlock) {
    PrefStore& s = store();
    s.setString(Menupage::Totalupgradeunlocked,
                Progress::withUnlocked(s.getString(Menupage::Totalupgradeunlocked), Numebertounlock));
}

void Upgradepage::Showavailabletext() {
    const std::string cash = std::to_string(store().getInt(Menupage::Totalcashavailable));
    Log::info("Cash " + cash);
    _Availablecosttext->text = cash;
}

// With true, shows the current character's wings and hides the rest; false does the reverse. The
// body, bag and helmet textures follow _count in both cases.
void Upgradepage::Disablewings(bool status) {
    for (size_t i = 0; i < _wingobjs.size(); ++i) {
        // Wings are listed in pairs: entries 0 and 1 belong to character 0, entries 2 and 3 to
        // character 1. Inserting a single object would shift the pairs after it.
        const bool mine = static_cast<int>(i) / 2 == _count;
        _wingobjs[i]->setActive(mine ? status : !status);
    }
    Body1->material().texture = at(Charactertexture1, _count);
    Body2->material().texture = at(Chartexture2, _count);
    Bagmat->material().texture = at(Bagtextures, _count);
    Helmetmat->material().texture = at(Helmettextures, _count);
}

void Upgradepage::browsed() {
    Checkcharnow();
    _Charanim->setTrigger("Stunt2");
    _Soundmanager->Clicksound();
}

void Upgradepage::Prevclick() {
    // At either end the press is ignored entirely, without a click or an animation; browsing does
    // not wrap round.
    if (_count <= 0) return;
    --_count;
    browsed();
}

void Upgradepage::Nextclick() {
    // The picture list sets how many characters there are, so the texture lists need at least as
    // many entries. The cast to int comes before the subtraction, so an empty list gives -1 rather
    // than a huge unsigned number.
    if (_count >= static_cast<int>(Totalupgradeimgs.size()) - 1) return;
    ++_count;
    browsed();
}

void Upgradepage::Puchasecharnow() {
    PrefStore& s = store();
    const int cost = at(Totalcosttexts, _count);
    const int cash = s.getInt(Menupage::Totalcashavailable);
    Log::info("Avalilable " + std::to_string(cost) + " stored" + std::to_string(cash));
    // An exact match buys: cost 1000 with cash 1000 leaves 0. One coin short opens the store
    // instead, and nothing is written.
    if (cost > cash) {
        Log::info("Open store now");
        Showstorepage();
    } else {
        // Keep both writes inside this block, where the batch is in scope.
        auto batch = s.batch();  // the payment and the suit it buys, together
        s.setInt(Menupage::Totalcashavailable, cash - cost);
        Unlockcharnow(_count);
        // Swaps Buy for Play, makes this the character that plays and shows the reduced cash.
        Checkcharnow();
    }
    _Soundmanager->Clicksound();
}

void Upgradepage::watchvideonow() {
    if (const std::string* counter = videoCounter(_count)) {
        PrefStore& s = store();
        // Counts presses left. From the default of 5 for character 2, presses store 4, 3, 2, 1 and
        // 0, and the fifth one unlocks it.
        const int left = s.getInt(*counter) - 1;
        s.setInt(*counter, left);
        // Granted on the press, not on the video's end: a press always counts.
        if (left < 1) Unlockcharnow(_count);
    }
    // Redraws with the new count, or with Play if that press unlocked the character.
    Checkcharnow();
    if (AdManager* ads = AdManager::Instance(engine())) ads->ShowRewarded();
    _Soundmanager->Clicksound();
}

void Upgradepage::Gogolevelnow() {
    _Loadingset->setActive(true);
    // A stored 16 (every level done) plays the last level; there is no sixteenth scene.
    Menupage::Levelselected = Menupage::playableLevel(Menupage::Levelselected);
    engine().loadScene(scenes::levelScene(Menupage::Levelselected));
    // Player numbers start at one, character indexes at zero: character 2 plays as 3. The
    // character on view may be locked, so _count is not used here.
    UIcontrol::Playernumber = Unlockedcharnumber + 1;
    UIcontrol::Clearsavepose();
    Log::info("Level " + std::to_string(Menupage::Levelselected));
    _Soundmanager->Clicksound();
}

void Upgradepage::showlevlselectionpage() {
    _Levelobj->setActive(true);
    pageComponent<Levelselection>(_Levelobj)->Levelsopen();
    if (Menucamfollow::Obj) Menucamfollow::Obj->Movenormalpos();
    Upgradeclose();
    // Returns from a locked character to the one that will play, so the figure shown matches it.
    // Must come before the redraw below, which works from _count.
    _count = Unlockedcharnumber;
    Disablewings(true);
    Checkcharnow();
    _Soundmanager->Clicksound();
}

void Upgradepage::Showstorepage() {
    _Storeobj->setActive(true);
    pageComponent<Storepage>(_Storeobj)->Storeopen();
    Upgradeclose();
    _Soundmanager->Clicksound();
}

// The range on Totalcosttexts keeps prices at 0 or above; a negative one would make a purchase add
// cash.
void Upgradepage::registerType(TypeRegistry& registry) {
    registry.add<Upgradepage>("Upgradepage")
        .field("Totalupgradeimgs", &Upgradepage::Totalupgradeimgs)
        .field("Totalcosttexts", &Upgradepage::Totalcosttexts).range(0, 1e6)
        .field("_Upgradecharimg", &Upgradepage::_Upgradecharimg)
        .field("_costtext", &Upgradepage::_costtext)
        .field("_Watchcounttext", &Upgradepage::_Watchcounttext)
        .field("_Availablecosttext", &Upgradepage::_Availablecosttext)
        .field("Playbtn", &Upgradepage::Playbtn)
        .field("Buybtn", &Upgradepage::Buybtn)
        .field("_Watchvideobtn", &Upgradepage::_Watchvideobtn)
        .field("_FBbtn", &Upgradepage::_FBbtn)
        .field("_Costbar", &Upgradepage::_Costbar)
        .field("_Levelobj", &Upgradepage::_Levelobj)
        .field("_Storeobj", &Upgradepage::_Storeobj)
        .field("_Loadingset", &Upgradepage::_Loadingset)
        .field("_wingobjs", &Upgradepage::_wingobjs)
        .field("_Charanim", &Upgradepage::_Charanim)
        .field("Body1", &Upgradepage::Body1)
        .field("Body2", &Upgradepage::Body2)
        .field("Bagmat", &Upgradepage::Bagmat)
        .field("Helmetmat", &Upgradepage::Helmetmat)
        .field("Charactertexture1", &Upgradepage::Charactertexture1)
        .field("Chartexture2", &Upgradepage::Chartexture2)
        .field("Bagtextures", &Upgradepage::Bagtextures)
        .field("Helmettextures", &Upgradepage::Helmettextures)
        .field("_Soundmanager", &Upgradepage::_Soundmanager)
        .method("Upgradeopen", &Upgradepage::Upgradeopen)
        .method("Upgradeclose", &Upgradepage::Upgradeclose)
        .method("Disableit", &Upgradepage::Disableit)
        .method("Prevclick", &Upgradepage::Prevclick)
        .method("Nextclick", &Upgradepage::Nextclick)
        .method("Puchasecharnow", &Upgradepage::Puchasecharnow)
        .method("watchvideonow", &Upgradepage::watchvideonow)
        .method("Gogolevelnow", &Upgradepage::Gogolevelnow)
        .method("showlevlselectionpage", &Upgradepage::showlevlselectionpage)
        .method("Showstorepage", &Upgradepage::Showstorepage)
        .method("Fbshare", &Upgradepage::Fbshare)
        .method("Checkcharnow", &Upgradepage::Checkcharnow)
        .method("Unlockcharnow", &Upgradepage::Unlockcharnow)
        .method("Showavailabletext", &Upgradepage::Showavailabletext)
        .method("Disablewings", &Upgradepage::Disablewings);
}

}  // namespace ws
