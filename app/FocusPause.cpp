#include "app/FocusPause.h"

#include "game/level/UIcontrol.h"

namespace ws {

void FocusPause::onEvent(const PlatformEvent& event) {
    const auto* focus = std::get_if<WindowFocus>(&event);
    if (focus && !focus->focused && UIcontrol::obj) UIcontrol::obj->Pausenow();
}

}  // namespace ws
