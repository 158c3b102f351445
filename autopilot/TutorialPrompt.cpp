/*
 * Works out which control the tutorial is waiting for from its level number, its step and whether
 * that control can be used now. A matching step whose control is not ready yet gives none, so
 * callers can ask again later.
 */
#include "autopilot/TutorialPrompt.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/level/Helpscript.h"
#include "game/player/Virtualjoystick.h"

namespace ws {
namespace {

bool usable(const ui::Button* b) { return b && b->interactable() && b->enabled() && b->object().activeInHierarchy(); }

}  // namespace

std::optional<TutorialPrompt> TutorialPrompt::pending() {
    if (!Helpscript::obj) return std::nullopt;
    const Helpscript& help = *Helpscript::obj;
    if (help.Levelnumber == 1 && help.Helpcount == 0 && help._Virtualjoystickimg) {
        const Object& pad = help._Virtualjoystickimg->object();
        const auto* joystick = pad.getComponent<Virtualjoystick>();
        // The pad is switched off until its hint is shown.
        if (joystick && joystick->enabled() && pad.activeInHierarchy()) return TutorialPrompt{&pad, "joystick"};
    }
    // usable also rejects null, so the button is known to be set when it is dereferenced for the
    // result.
    if (help.Levelnumber == 1 && help.Helpcount == 1 && usable(help._boostimg.get()))
        return TutorialPrompt{&help._boostimg->object(), "booster button"};
    if (help.Levelnumber == 2 && help.Helpcount == 1 && usable(help._stuntbtn.get()))
        return TutorialPrompt{&help._stuntbtn->object(), "stunt button"};
    return std::nullopt;
}

}  // namespace ws
