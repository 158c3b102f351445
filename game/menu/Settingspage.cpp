/*
 * Shows and changes the player's settings, each switch following one pattern: write the new value,
 * then redraw from what is stored. Mute is the exception, a static flag on Soundmanager rather
 * than a stored setting. Opening the page redraws all the labels and the mute picture, since
 * values can change while it is closed. The slide in and out comes from MenuSlide, which needs the
 * position saved at creation.
 */
#include "game/menu/Settingspage.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/render/Quality.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdManager.h"
#include "game/audio/Soundmanager.h"
#include "game/menu/MenuSlide.h"
#include "game/menu/Menupage.h"
#include "game/menu/PageComponent.h"
#include "game/state/Comfort.h"
#include "game/state/GhostTrack.h"

namespace ws {

void Settingspage::onCreate() {
    // Has to run once, before anything else moves the page: a second park would save -1500 as the
    // shown x, and opening would then leave the page off-screen.
    Initialpos = MenuSlide::park(*this);
    object().setActive(false);
}

void Settingspage::Settingsopen() {
    MenuSlide::open(*this, Initialpos);
    // The flag may have changed while the page was closed.
    Checkmutetexture();
    Showquality();
    Showcomfort();
}

void Settingspage::Settingsclose() { MenuSlide::close(*this, Ease::OutBack); }

void Settingspage::Disableit() { object().setActive(false); }

// Flips the flag first and then lets Checksoundsnow and the button picture follow it. The click is
// asked for only when sound comes back, after the flag is cleared, so muting makes no request for
// a click.
void Settingspage::Mutefunction() {
    if (Soundmanager::Ismute) {
        Soundmanager::Ismute = false;
        _Soundmanager->Clicksound();
    } else {
        Soundmanager::Ismute = true;
    }
    _Soundmanager->Checksoundsnow();
    Checkmutetexture();
}

void Settingspage::Checkmutetexture() { _Mutebutton->sprite = Soundmanager::Ismute ? _Unmutetex : _Mutetex; }

void Settingspage::Openmenu() {
    // Menudown left the menu object inactive, so it is activated before Menuup starts its tweens.
    // Those wait 0.25 seconds, by which time this page's 0.15 second slide is over.
    _Menuobj->setActive(true);
    pageComponent<Menupage>(_Menuobj)->Menuup();
    Settingsclose();
    _Soundmanager->Clicksound();
}

void Settingspage::Moregamesopen() {
    Log::info("Moregames");
    // Without an ad manager the button does nothing beyond the log line.
    if (AdManager* ads = AdManager::Instance(engine())) ads->ShowMoregames();
}

}  // namespace ws

namespace ws {
namespace {
// The key the windowed run reads the quality from; a missing or unknown value reads as Medium.
constexpr const char* kQualityKey = "quality";

// Falls back to Medium in three cases: no settings store, no stored value, or a value parseQuality
// does not accept. Callers therefore get a usable quality without checking.
Quality storedQuality(Engine& engine) {
    SettingsStore* settings = engine.services().get<SettingsStore>();
    return settings ? parseQuality(settings->get(kQualityKey)).value_or(Quality::Medium) : Quality::Medium;
}
}  // namespace

void Settingspage::Qualitynext() {
    // Steps from the stored value, not from the label, so a first press with nothing stored goes
    // from Medium to High.
    const Quality next = nextQuality(storedQuality(engine()));
    if (SettingsStore* settings = engine().services().get<SettingsStore>()) settings->set(kQualityKey, qualityName(next));
    if (_Soundmanager) _Soundmanager->Clicksound();
    // Reads the store again instead of using next, so with no settings store the label stays at
    // MEDIUM rather than showing a choice that was not kept.
    Showquality();
}

void Settingspage::Showquality() {
    if (!_Qualitylabel) return;
    std::string name = qualityName(storedQuality(engine()));
    // Shifts the letter from the lowercase to the uppercase range: 'm' is 109, and 109 - 97 + 65 =
    // 77, which is 'M'. This holds for a to z alone, so quality names must contain no spaces,
    // digits or capitals.
    for (char& c : name) c = static_cast<char>(c - 'a' + 'A');
    _Qualitylabel->text = "GRAPHICS: " + name;
}

}  // namespace ws

namespace ws {

// This toggle and the next two differ only in the Comfort key they pass; the relabelling after
// them reads the result back.
void Settingspage::Shaketoggle() {
    Comfort::toggle(engine().services().get<SettingsStore>(), Comfort::kShakeKey);
    Showcomfort();
}

void Settingspage::Speedeffectstoggle() {
    Comfort::toggle(engine().services().get<SettingsStore>(), Comfort::kSpeedEffectsKey);
    Showcomfort();
}

void Settingspage::Fovtoggle() {
    Comfort::toggle(engine().services().get<SettingsStore>(), Comfort::kFovChangeKey);
    Showcomfort();
}

void Settingspage::Ghosttoggle() {
    GhostSetting::toggle(engine().services().get<SettingsStore>());
    Showcomfort();
}

// Redraws all four labels from the store on any change, so one toggle cannot leave another label
// out of date. The ghost setting is kept apart from Comfort and is read through GhostSetting.
void Settingspage::Showcomfort() {
    const Comfort c = Comfort::read(engine().services().get<SettingsStore>());
    auto show = [](const Ref<ui::Text>& label, const char* name, bool on) {
        // Labels are optional, so a scene can leave a switch out without breaking the others.
        if (label) label->text = std::string(name) + (on ? "ON" : "OFF");
    };
    show(_Shakelabel, "SHAKE: ", c.shake);
    show(_Speedeffectslabel, "SPEED FX: ", c.speedEffects);
    show(_Fovlabel, "FOV: ", c.fovChange);
    show(_Ghostlabel, "GHOST: ", GhostSetting::shown(engine().services().get<SettingsStore>()));
}

// Disableit has to stay in this list because the closing slide reaches it by name.
void Settingspage::registerType(TypeRegistry& registry) {
    registry.add<Settingspage>("Settingspage")
        .field("_Menuobj", &Settingspage::_Menuobj)
        .field("_Mutetex", &Settingspage::_Mutetex)
        .field("_Unmutetex", &Settingspage::_Unmutetex)
        .field("_Mutebutton", &Settingspage::_Mutebutton)
        .field("_Soundmanager", &Settingspage::_Soundmanager)
        .field("_Qualitylabel", &Settingspage::_Qualitylabel)
        .field("_Shakelabel", &Settingspage::_Shakelabel)
        .field("_Speedeffectslabel", &Settingspage::_Speedeffectslabel)
        .field("_Fovlabel", &Settingspage::_Fovlabel)
        .field("_Ghostlabel", &Settingspage::_Ghostlabel)
        .method("Settingsopen", &Settingspage::Settingsopen)
        .method("Settingsclose", &Settingspage::Settingsclose)
        .method("Mutefunction", &Settingspage::Mutefunction)
        .method("Openmenu", &Settingspage::Openmenu)
        .method("Moregamesopen", &Settingspage::Moregamesopen)
        .method("Qualitynext", &Settingspage::Qualitynext)
        .method("Showquality", &Settingspage::Showquality)
        .method("Shaketoggle", &Settingspage::Shaketoggle)
        .method("Speedeffectstoggle", &Settingspage::Speedeffectstoggle)
        .method("Fovtoggle", &Settingspage::Fovtoggle)
        .method("Ghosttoggle", &Settingspage::Ghosttoggle)
        .method("Showcomfort", &Settingspage::Showcomfort)
        .method("Checkmutetexture", &Settingspage::Checkmutetexture)
        .method("Disableit", &Settingspage::Disableit);
}

}  // namespace ws
