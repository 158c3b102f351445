/*
 * Slides the store in and out, returns to the character page and credits cash to the stored
 * balance. The balance lives in the progress store under a key that Menupage owns, so the page
 * keeps no copy of its own. Creation saves the shown position before hiding the page, and
 * Storeopen relies on it.
 */
#include "game/menu/Storepage.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Text.h"
#include "game/audio/Soundmanager.h"
#include "game/menu/MenuSlide.h"
#include "game/menu/Menupage.h"
#include "game/menu/PageComponent.h"
#include "game/menu/Upgradepage.h"
#include "game/state/Progress.h"

namespace ws {

void Storepage::Addcash(Engine& engine, int _addedcash) {
    PrefStore& store = Progress::store(engine);
    // Reads, adds through Progress::addedCash and writes back, so the rule for the sum stays in
    // one place.
    store.setInt(Menupage::Totalcashavailable, Progress::addedCash(store.getInt(Menupage::Totalcashavailable), _addedcash));
}

void Storepage::Addcash(int _addedcash) { Addcash(engine(), _addedcash); }

void Storepage::onCreate() {
    Initialpos = MenuSlide::park(*this);
    // Overwrites whatever label text the scene carries; an empty list is fine.
    for (const Ref<ui::Text>& label : _Storecosttext) label->text = "Buy";
    object().setActive(false);
}

void Storepage::Storeopen() { MenuSlide::open(*this, Initialpos); }

// Leaves with the overshooting curve, unlike the character page and the level grid.
void Storepage::Storeclose() { MenuSlide::close(*this, Ease::OutBack); }

void Storepage::Disableit() { object().setActive(false); }

void Storepage::Upgradepageopen() {
    // The page object is activated before its component is asked to slide in, and this page leaves
    // during that slide's opening delay.
    _Upgradepage->setActive(true);
    pageComponent<Upgradepage>(_Upgradepage)->Upgradeopen();
    Storeclose();
    _Soundmanager->Clicksound();
}

// Controls count items from one while the log counts from zero, so item 3 is logged as "Item 2".
void Storepage::Purchaseitem(int Itemnumber) { Log::info("Item " + std::to_string(Itemnumber - 1)); }

// Addcash has two overloads, so the cast picks the member that takes just an amount.
void Storepage::registerType(TypeRegistry& registry) {
    registry.add<Storepage>("Storepage")
        .field("_Upgradepage", &Storepage::_Upgradepage)
        .field("_Soundmanager", &Storepage::_Soundmanager)
        .field("_Storecosttext", &Storepage::_Storecosttext)
        .method("Storeopen", &Storepage::Storeopen)
        .method("Storeclose", &Storepage::Storeclose)
        .method("Disableit", &Storepage::Disableit)
        .method("Upgradepageopen", &Storepage::Upgradepageopen)
        .method("Purchaseitem", &Storepage::Purchaseitem)
        .method("Addcash", static_cast<void (Storepage::*)(int)>(&Storepage::Addcash));
}

}  // namespace ws
