#include "game/level/LevelTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "game/level/Helpscript.h"
#include "game/level/UIcontrol.h"
#include "game/player/Virtualjoystick.h"
#include "game/player/wing.h"

namespace ws {

void registerLevelTypes(TypeRegistry& registry) {
    registry.add<UIcontrol>("UIcontrol")
        .field("_wingobj", &UIcontrol::_wingobj)
        .field("Boosterfillimg", &UIcontrol::Boosterfillimg)
        .field("Stuntfillimg", &UIcontrol::Stuntfillimg)
        .field("Stuntfillset", &UIcontrol::Stuntfillset)
        .field("Goggleset", &UIcontrol::Goggleset)
        .field("_Controlset", &UIcontrol::_Controlset)
        .field("_virtualjoystickobj", &UIcontrol::_virtualjoystickobj)
        .method("Disablecontrols", &UIcontrol::Disablecontrols)
        .method("Enablecontrols", &UIcontrol::Enablecontrols);
    registry.add<Helpscript>("Helpscript");
}

}  // namespace ws
