#include "game/menu/MenuTypes.h"

#include "engine/anim/Animator.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/Soundmanager.h"
#include "game/menu/Dummymenu.h"
#include "game/menu/KeyNavigator.h"
#include "game/menu/Loadingbar.h"
#include "game/menu/Levelselection.h"
#include "game/menu/Menupage.h"
#include "game/menu/Premenu.h"
#include "game/menu/QuitPage.h"
#include "game/menu/Settingspage.h"
#include "game/menu/Storepage.h"
#include "game/menu/Suitcaption.h"
#include "game/menu/Upgradepage.h"
#include "game/menu/XMLMenu.h"
#include "game/menu/onMousePress.h"

namespace ws {

void registerMenuTypes(TypeRegistry& registry) {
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

    registry.add<Levelselection>("Levelselection")
        .field("_Menuobj", &Levelselection::_Menuobj)
        .field("Parentobj", &Levelselection::Parentobj)
        .field("_Upgradeobj", &Levelselection::_Upgradeobj)
        .field("Levelscreenobj", &Levelselection::Levelscreenobj)
        .field("_Soundmanager", &Levelselection::_Soundmanager)
        .method("Levelsopen", &Levelselection::Levelsopen)
        .method("Levelsclose", &Levelselection::Levelsclose)
        .method("Selectnow", &Levelselection::Selectnow)
        .method("Showmenupage", &Levelselection::Showmenupage)
        .method("Callback", &Levelselection::Callback)
        .method("Disableit", &Levelselection::Disableit)
        .method("Checklevelsnow", &Levelselection::Checklevelsnow);

    registry.add<Suitcaption>("Suitcaption")
        .field("_Upgradepage", &Suitcaption::_Upgradepage)
        .field("_Nametext", &Suitcaption::_Nametext)
        .field("_Linetext", &Suitcaption::_Linetext);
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
        .method("Showcomfort", &Settingspage::Showcomfort)
        .method("Checkmutetexture", &Settingspage::Checkmutetexture)
        .method("Disableit", &Settingspage::Disableit);

    registry.add<KeyNavigator>("KeyNavigator");
    registry.add<Loadingbar>("Loadingbar")
        .field("From", &Loadingbar::From)
        .field("To", &Loadingbar::To)
        .field("Seconds", &Loadingbar::Seconds);
    registry.add<QuitPage>("QuitPage")
        .field("Quit_Page", &QuitPage::Quit_Page)
        .field("Tint", &QuitPage::Tint)
        .method("ShowQuitPage", &QuitPage::ShowQuitPage)
        .method("HideQuitPage", &QuitPage::HideQuitPage)
        .method("QuitGame", &QuitPage::QuitGame);
    registry.add<onMousePress>("onMousePress");

    registry.add<XMLMenu>("XMLMenu");
    registry.add<Premenu>("Premenu").method("Loadlevlnow", &Premenu::Loadlevlnow);
    registry.add<Dummymenu>("Dummymenu")
        .field("Loadingset", &Dummymenu::Loadingset)
        .method("Selectedlevel", &Dummymenu::Selectedlevel);
}

}  // namespace ws
