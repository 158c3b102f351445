/*
 * Runs the tutorial as a chain of delayed calls and reports from the player's controls.
 * Levelnumber selects the level's object set and popup list. Showlevel1help() and Showlevel2help()
 * take a step number, change locks, time scale and hints, and may schedule a follow-up method,
 * which shows its own popup. Step 0 comes from onStart(); the later steps are called from outside.
 */
#include "game/level/Helpscript.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/player/Virtualjoystick.h"

namespace ws {

void Helpscript::onStart() {
    if (Levelnumber == 1) {
        // The level's set is switched on first, then its popups are hidden, so none left active in
        // the scene shows before its turn.
        Level1set->setActive(true);
        Hideall();
        Showlevel1help(0);
        invoke("Enablejoystick", 8.0f);
    } else {
        Log::info("Exists... 222");
        Level2set->setActive(true);
        Hideall();
        Showlevel2help(0);
    }
    // Pausing would fight the tutorial's own freezes; the button stays dead for the level.
    Pausebtn->setEnabled(false);
}

std::vector<Ref<Object>>* Helpscript::popups() {
    if (Levelnumber == 1) return &Level1popups;
    if (Levelnumber == 2) return &Level2popups;
    return nullptr;
}

void Helpscript::Hideall() {
    if (auto* list = popups()) {
        for (Ref<Object>& hint : *list) hint->setActive(false);
    }
}

// Hides the whole list before showing one, so two hints of a level are never up together. An index
// outside the list, negative ones included, makes at() throw.
void Helpscript::Showsetpopups(int index) {
    auto* list = popups();
    if (!list) return;
    for (Ref<Object>& hint : *list) hint->setActive(false);
    list->at(static_cast<size_t>(index))->setActive(true);
}

// The image only carries the joystick; if it has no Virtualjoystick component, nothing changes.
void Helpscript::setJoystickEnabled(bool enabled) {
    if (auto* pad = _Virtualjoystickimg->object().getComponent<Virtualjoystick>()) pad->setEnabled(enabled);
}

void Helpscript::setTimeScale(float scale) { engine().time().setTimeScale(scale); }

// Step 0 locks the joystick and booster, step 1 follows the joystick hint and step 2 the booster
// hint. Other numbers do nothing.
void Helpscript::Showlevel1help(int count) {
    switch (count) {
        case 0:
            setJoystickEnabled(false);
            _boostimg->setInteractable(false);
            break;
        case 1:
            Hideall();
            // Ends the freeze set by Enablejoystick(), so the player flies on before the booster
            // hint comes up.
            setTimeScale(1);
            _boostimg->setInteractable(false);
            invoke("Enableboostnow", 4.0f);
            break;
        case 2:
            Hideall();
            invoke("Enablecheckpointnow", 2.0f);
            break;
        default:
            break;
    }
}

// The joystick is unlocked in the same step that freezes the game, so the player can answer the
// hint and end the wait.
void Helpscript::Enablejoystick() {
    setJoystickEnabled(true);
    Showsetpopups(0);
    setTimeScale(0);
}

void Helpscript::Enableboostnow() {
    setTimeScale(0);
    _boostimg->setInteractable(true);
    Showsetpopups(1);
}

// Counted in the delays given from step 2: rings hint at 2 seconds, hidden at 4, route hint at 5,
// hidden at 7. The third second here leaves a short gap between the two hints.
void Helpscript::Enablecheckpointnow() {
    Showsetpopups(2);
    invoke("Hideall", 2.0f);
    invoke("Enableroute", 3.0f);
}

void Helpscript::Enableroute() {
    Showsetpopups(3);
    invoke("Hideall", 2.0f);
}

// Step 0 locks the stunt button and schedules the opening text, step 1 freezes the game with the
// button unlocked and its hint up, and step 2 resumes play.
void Helpscript::Showlevel2help(int count) {
    switch (count) {
        case 0:
            _stuntbtn->setInteractable(false);
            Hideall();
            invoke("Showstunttext", 7.0f);
            break;
        case 1:
            setTimeScale(0);
            _stuntbtn->setInteractable(true);
            Hideall();
            Showsetpopups(1);
            break;
        case 2:
            setTimeScale(1);
            Hideall();
            break;
        default:
            break;
    }
}

void Helpscript::Showstunttext() {
    Showsetpopups(0);
    invoke("Disablestunttext", 4.0f);
}

void Helpscript::Disablestunttext() { Hideall(); }

// The names given to invoke() must match the method names here, so renaming a step means changing
// both.
void Helpscript::registerType(TypeRegistry& registry) {
    registry.add<Helpscript>("Helpscript")
        .field("Levelnumber", &Helpscript::Levelnumber)
        .field("Helpcount", &Helpscript::Helpcount)
        .field("_Virtualjoystickimg", &Helpscript::_Virtualjoystickimg)
        .field("_boostimg", &Helpscript::_boostimg)
        .field("_stuntbtn", &Helpscript::_stuntbtn)
        .field("Pausebtn", &Helpscript::Pausebtn)
        .field("Level1set", &Helpscript::Level1set)
        .field("Level2set", &Helpscript::Level2set)
        .field("Level1popups", &Helpscript::Level1popups)
        .field("Level2popups", &Helpscript::Level2popups)
        .method("Hideall", &Helpscript::Hideall)
        .method("Showsetpopups", &Helpscript::Showsetpopups)
        .method("Showlevel1help", &Helpscript::Showlevel1help)
        .method("Showlevel2help", &Helpscript::Showlevel2help)
        .method("Enablejoystick", &Helpscript::Enablejoystick)
        .method("Enableboostnow", &Helpscript::Enableboostnow)
        .method("Enablecheckpointnow", &Helpscript::Enablecheckpointnow)
        .method("Enableroute", &Helpscript::Enableroute)
        .method("Showstunttext", &Helpscript::Showstunttext)
        .method("Disablestunttext", &Helpscript::Disablestunttext);
}

}  // namespace ws
