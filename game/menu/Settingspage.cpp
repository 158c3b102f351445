#include "game/menu/Settingspage.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/ads/AdManager.h"
#include "game/audio/Soundmanager.h"
#include "game/menu/MenuSlide.h"
#include "game/menu/Menupage.h"
#include "game/menu/PageComponent.h"

namespace ws {

void Settingspage::onCreate() {
    Initialpos = MenuSlide::park(*this);
    object().setActive(false);
}

void Settingspage::Settingsopen() {
    MenuSlide::open(*this, Initialpos);
    // The flag may have changed while the page was closed.
    Checkmutetexture();
}

void Settingspage::Settingsclose() { MenuSlide::close(*this, Ease::OutBack); }

void Settingspage::Disableit() { object().setActive(false); }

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
    _Menuobj->setActive(true);
    pageComponent<Menupage>(_Menuobj)->Menuup();
    Settingsclose();
    _Soundmanager->Clicksound();
}

void Settingspage::Moregamesopen() {
    Log::info("Moregames");
    if (AdManager* ads = AdManager::Instance(engine())) ads->ShowMoregames();
}

}  // namespace ws
