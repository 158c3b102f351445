#include "game/level/UIcontrol.h"

#include "engine/core/Object.h"

namespace ws {

void UIcontrol::onStart() {}
void UIcontrol::onUpdate() {}
void UIcontrol::Disablecontrols() { _Controlset->setActive(false); }
void UIcontrol::Enablecontrols() { _Controlset->setActive(true); }
void UIcontrol::Showtagettext() {}
void UIcontrol::Boostnow() {}
void UIcontrol::Parachutenow() {}
void UIcontrol::Performstuntnow() {}
void UIcontrol::Changecamview() {}
void UIcontrol::Pausenow() {}
void UIcontrol::Resumenow() {}
void UIcontrol::Pausehomeclicked() {}
void UIcontrol::Exitclosenow() {}
void UIcontrol::Exitclicked() {}
void UIcontrol::Resetlevl() {}
void UIcontrol::Gotohome() {}
void UIcontrol::Showmoregames() {}
void UIcontrol::Changesoundtrack() {}
void UIcontrol::Clearsavepose() {}
void UIcontrol::scheduleLevelfail() {}

}  // namespace ws
