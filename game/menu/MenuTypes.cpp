/*
 * Runs the static registerType of the menu's components against one registry, which lets content
 * fill their fields and lets invoke find their methods by name.
 */
#include "game/menu/MenuTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/menu/Dummymenu.h"
#include "game/menu/KeyNavigator.h"
#include "game/menu/Levelselection.h"
#include "game/menu/Loadingbar.h"
#include "game/menu/Menupage.h"
#include "game/menu/Premenu.h"
#include "game/menu/QuitPage.h"
#include "game/menu/Settingspage.h"
#include "game/menu/Controlspage.h"
#include "game/menu/Storepage.h"
#include "game/menu/Suitcaption.h"
#include "game/menu/Upgradepage.h"
#include "game/menu/XMLMenu.h"
#include "game/menu/onMousePress.h"

namespace ws {

// A new menu component needs its own line here for its fields and named calls, such as the delayed
// Disableit, to reach the registry. MenuSlide has none because it is a set of static helpers, not
// a component.
void registerMenuTypes(TypeRegistry& registry) {
    Menupage::registerType(registry);
    Levelselection::registerType(registry);
    Suitcaption::registerType(registry);
    Upgradepage::registerType(registry);
    Storepage::registerType(registry);
    Settingspage::registerType(registry);
    Controlspage::registerType(registry);
    KeyNavigator::registerType(registry);
    Loadingbar::registerType(registry);
    QuitPage::registerType(registry);
    onMousePress::registerType(registry);
    XMLMenu::registerType(registry);
    Premenu::registerType(registry);
    Dummymenu::registerType(registry);
}

}  // namespace ws
