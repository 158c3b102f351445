/*
 * Gathers the registration of the scenery components into one call, handing the same registry to
 * each component's own registerType. A component added to the scenery needs both its include and
 * its line here to be covered by that call.
 */
#include "game/scenery/SceneryTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/scenery/ArrowPanelAnimation.h"
#include "game/scenery/CameraRotate.h"
#include "game/scenery/Cardrifting.h"
#include "game/scenery/ClickButtonEffect.h"
#include "game/scenery/Createmeshpath.h"
#include "game/scenery/Bindingtext.h"
#include "game/scenery/KeyShortcut.h"
#include "game/scenery/MaterialMover.h"
#include "game/scenery/Nextringpulse.h"
#include "game/scenery/PageView.h"
#include "game/scenery/Parachutemove.h"
#include "game/scenery/Ropemove.h"

namespace ws {

// The names content uses, such as "Ropemove", are set in each component's own registerType, not
// here.
void registerSceneryTypes(TypeRegistry& registry) {
    Parachutemove::registerType(registry);
    Ropemove::registerType(registry);
    Createmeshpath::registerType(registry);
    Cardrifting::registerType(registry);
    MaterialMover::registerType(registry);
    ArrowPanelAnimation::registerType(registry);
    ClickButtonEffect::registerType(registry);
    KeyShortcut::registerType(registry);
    Bindingtext::registerType(registry);
    CameraRotate::registerType(registry);
    PageView::registerType(registry);
    Nextringpulse::registerType(registry);
}

}  // namespace ws
