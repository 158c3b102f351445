#include "game/level/UIcontrol.h"

#include "engine/core/Object.h"

namespace ws {

void UIcontrol::Disablecontrols() { _Controlset->setActive(false); }

void UIcontrol::Enablecontrols() { _Controlset->setActive(true); }

}  // namespace ws
