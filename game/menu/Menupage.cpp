/*
 * Brings the main menu in and out and hands over to the level, settings and character pages.
 * Creation writes missing progress defaults and puts the two button sets out of view; start then
 * picks one of two paths by Islevelcomplete: slide the menu in, or go straight to the character
 * page. Pages are opened by activating their object and calling the open method of the component
 * on it. The delayed steps run by name, so they depend on registerType listing them.
 */
#include "game/menu/Menupage.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/prefs/PrefStore.h"
#include "game/ads/AdManager.h"
#include "game/audio/Soundmanager.h"
#include "game/camera/Menucamfollow.h"
#include "game/menu/Levelselection.h"
#include "game/menu/MenuSlide.h"
#include "game/menu/PageComponent.h"
#include "game/menu/Settingspage.h"
#include "game/menu/Upgradepage.h"
#include "game/state/Progress.h"
#include "game/state/SceneNames.h"
#include "game/tween/Tween.h"

namespace ws {

namespace {
// Used both for the starting place in onCreate and for the exit in Menudown, so Menuup can bring
// the sets back to 0 from either.
constexpr float kSetOut = 1000.0f;
constexpr float kFrameY = 325.0f;
}  // namespace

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

// Also lifts a count of 0 or less to level 1, so the result names a level from 1 to kLevelCount.
int Menupage::playableLevel(int level) { return std::clamp(level, 1, scenes::kLevelCount); }

void Menupage::onCreate() {
    PrefStore& store = Progress::store(engine());
    // Must come before the reads here and in onStart, so that a first run finds one open level.
    Initializedatanow(store);
    Log::info("str " + std::to_string(store.getInt(Totallevelsunlocked)));
    Transform& s1 = _set1->transform();
    s1.setLocalPosition(Vec3(s1.localPosition().x, -kSetOut, s1.localPosition().z));
    Transform& s2 = _set2->transform();
    s2.setLocalPosition(Vec3(s2.localPosition().x, kSetOut, s2.localPosition().z));
}

void Menupage::onStart() {
    // The delayed calls and tweens below are not marked realtime, so normal speed is restored
    // before they are scheduled.
    engine().time().setTimeScale(1.0f);
    Levelselected = playableLevel(Progress::store(engine()).getInt(Totallevelsunlocked));
    float framesDelay = 2.0f;
    if (Islevelcomplete) {
        // Only marks the flag for clearing; onUpdate resets it later, once, so the next visit to
        // the menu takes the normal path.
        clearLevelcomplete_ = true;
        invoke("Showupgradenow", 0.5f);
        framesDelay = 0.5f;
    } else {
        // Menuup adds a tween delay of 0.25, so the sets start moving at 1.75 + 0.25 = 2 seconds,
        // together with the frames.
        invoke("Menuup", 1.75f);
    }
    const TweenParams frames{.duration = 0.25f, .delay = framesDelay, .ease = Ease::Linear, .local = true};
    Tween::moveY(*_Frame1, -kFrameY, frames);
    Tween::moveY(*_Frame2, kFrameY, frames);
}

void Menupage::onUpdate() {
    if (!clearLevelcomplete_) return;
    clearLevelcomplete_ = false;
    Islevelcomplete = false;
}

void Menupage::Menuup() {
    const TweenParams in{.duration = 0.35f, .delay = 0.25f, .ease = Ease::OutBack, .local = true};
    Tween::moveY(*_set1, 0.0f, in);
    Tween::moveY(*_set2, 0.0f, in);
    _Soundmanager->Fadeoutsound();
}

// Reverses Menuup, then deactivates this object through the same delayed Disableit as the side
// pages. The 0.15 duration equals MenuSlide::kCloseTime; a longer slide here would be cut off by
// the deactivation.
void Menupage::Menudown() {
    const TweenParams out{.duration = 0.15f, .ease = Ease::OutBack, .local = true};
    Tween::moveY(*_set1, -kSetOut, out);
    Tween::moveY(*_set2, kSetOut, out);
    MenuSlide::disableLater(*this);
}

void Menupage::Disableit() { object().setActive(false); }

// The menu leaves in 0.15 seconds while the incoming page waits 0.25, so the two don't cross.
// Unlike Settingsopen, this also calls Fadeinsound, the counterpart of the Fadeoutsound in Menuup.
void Menupage::Levelsopen() {
    Menudown();
    _Levelsobj->setActive(true);
    pageComponent<Levelselection>(_Levelsobj)->Levelsopen();
    _Soundmanager->Clicksound();
    _Soundmanager->Fadeinsound();
}

void Menupage::Settingsopen() {
    _Settingsobj->setActive(true);
    pageComponent<Settingspage>(_Settingsobj)->Settingsopen();
    Menudown();
    _Soundmanager->Clicksound();
}

void Menupage::Showupgradenow() {
    _Upgradeobj->setActive(true);
    pageComponent<Upgradepage>(_Upgradeobj)->Upgradeopen();
    // A scene without the menu camera still opens the page; just the camera move is left out.
    if (Menucamfollow::Obj) Menucamfollow::Obj->Moveupgradepos();
    // Deactivates at once instead of going through Menudown: on the level-complete path Menuup was
    // never scheduled, so the sets are still where onCreate put them.
    object().setActive(false);
    _Soundmanager->Clicksound();
}

void Menupage::Moregamesopen() {
    if (AdManager* ads = AdManager::Instance(engine())) ads->ShowMoregames();
}

// Menuup, Showupgradenow and Disableit are called by name through invoke, so renaming one means
// changing its string here and at the call.
void Menupage::registerType(TypeRegistry& registry) {
    registry.add<Menupage>("Menupage")
        .field("_Levelsobj", &Menupage::_Levelsobj)
        .field("_Settingsobj", &Menupage::_Settingsobj)
        .field("_Upgradeobj", &Menupage::_Upgradeobj)
        .field("_set1", &Menupage::_set1)
        .field("_set2", &Menupage::_set2)
        .field("_Frame1", &Menupage::_Frame1)
        .field("_Frame2", &Menupage::_Frame2)
        .field("_Soundmanager", &Menupage::_Soundmanager)
        .shared("Levelselected", &Menupage::Levelselected)
        .shared("Islevelcomplete", &Menupage::Islevelcomplete)
        .method("Menuup", &Menupage::Menuup)
        .method("Menudown", &Menupage::Menudown)
        .method("Disableit", &Menupage::Disableit)
        .method("Levelsopen", &Menupage::Levelsopen)
        .method("Settingsopen", &Menupage::Settingsopen)
        .method("Showupgradenow", &Menupage::Showupgradenow)
        .method("Moregamesopen", &Menupage::Moregamesopen)
        .method("Showleaderboards", &Menupage::Showleaderboards)
        .method("Showachievements", &Menupage::Showachievements);
}

}  // namespace ws
