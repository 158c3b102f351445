#include "game/level/UIcontrol.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdManager.h"
#include "game/audio/Ingamesoundmanger.h"
#include "game/camera/Camfollow.h"
#include "game/level/Helpscript.h"
#include "game/player/Virtualjoystick.h"
#include "game/player/wing.h"
#include "game/state/MenuValues.h"
#include "game/state/SceneNames.h"

namespace ws {
namespace {

int entry(const std::vector<int>& table, int index, const char* name) {
    if (index < 0 || static_cast<size_t>(index) >= table.size()) {
        throw std::out_of_range(std::string("UIcontrol: ") + name + " has no entry for level " +
                                std::to_string(index + 1));
    }
    return table[static_cast<size_t>(index)];
}

std::string countText(int collected, int target) {
    return std::to_string(collected) + "/" + std::to_string(target);
}

// The crash handler (Checkcrash) on the player's first crash detector, which opens
// the result screens; reached by its registered operations, like any delayed call.
Component* firstCrashHandler(const Ref<wing>& player) {
    if (!player || player->Checkcrashobjs.empty() || !player->Checkcrashobjs[0]) return nullptr;
    for (const auto& c : player->Checkcrashobjs[0]->components()) {
        if (c->type() && c->type()->name() == "Checkcrash") return c.get();
    }
    return nullptr;
}

// A respawn starts the run afresh: a result screen still due from the run that ended
// (a crash or the finish two seconds before a pause and restart) must not open over it.
void cancelResultScreens(const Ref<wing>& player) {
    if (!player) return;
    for (const Ref<Object>& detector : player->Checkcrashobjs) {
        if (!detector) continue;
        for (const auto& c : detector->components()) {
            if (!c->type() || c->type()->name() != "Checkcrash") continue;
            c->cancelInvoke("Showlevelfail");
            c->cancelInvoke("Showlevelcomplete");
        }
    }
}

void showInterstitial(Engine& engine) {
    if (AdManager* ads = AdManager::Instance(engine)) ads->ShowInterstitial();
}

}  // namespace

void UIcontrol::onStart() {
    Targetstutncount = 0;
    Targetcirclecount = 0;
    Collectedstuntcount = 0;
    Collectedcirclecount = 0;

    Levelnumber = MenuValues::Levelselected;
    const int i = Levelnumber - 1;
    Targetcirclecount = entry(Assigncirclecount, i, "Assigncirclecount");
    Targetstutncount = entry(Assignstuntcount, i, "Assignstuntcount");
    _Scoretoassign = entry(Assignscorevalues, i, "Assignscorevalues");

    Showcheckpointtarget->text = countText(0, Targetcirclecount);
    Showstunttarget->text = countText(0, Targetstutncount);

    _Finishedtime = 0;
    Timeseconds = entry(Assigntimervalues, i, "Assigntimervalues");
    targetseconds = static_cast<float>(Timeseconds);
    _Timervalue = static_cast<float>(Timeseconds);

    Levelcompleteset->setActive(false);
    Levelfailset->setActive(false);
    _Loadingset->setActive(false);
}

void UIcontrol::onUpdate() {
    if (Stoptimer) return;
    const float dt = engine().time().deltaTime();  // scaled: holds while paused
    targetseconds -= dt;
    roundedRestSeconds = static_cast<int>(std::ceil(targetseconds));
    // A frame never lasts a second, so this is the frame whose rest lies in (-1, 0].
    if (roundedRestSeconds <= 0) {
        Log::info("Stoptimer");
        Stoptimer = true;
        if (Component* handler = firstCrashHandler(_wingobj)) {
            handler->call("Showfinishanim");
            handler->invoke("Showlevelfail", 2.0f);
        }
    }
    displaySeconds = std::abs(roundedRestSeconds % 60);
    displayMinutes = std::abs(roundedRestSeconds / 60);
    // The time-out frame reads "00:00" even when the rest has just gone below 0;
    // later frames never come, the countdown being stopped.
    if (roundedRestSeconds >= 0) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%02d:%02d", displayMinutes, displaySeconds);
        text = buf;
    }
    _Timertext->text = text;
    _Finishedtime += dt;
}

void UIcontrol::Disablecontrols() { _Controlset->setActive(false); }

void UIcontrol::Enablecontrols() { _Controlset->setActive(true); }

void UIcontrol::Showtagettext() {
    Showcheckpointtarget->text = countText(Collectedcirclecount, Targetcirclecount);
    Showstunttarget->text = countText(Collectedstuntcount, Targetstutncount);
}

void UIcontrol::Boostnow() {
    _wingobj->Enableboosternow();
    if (Helpscript::obj && Helpscript::obj->Helpcount == 1 && Helpscript::obj->Levelnumber == 1) {
        Helpscript::obj->Helpcount = 2;
        engine().time().setTimeScale(1);
        Helpscript::obj->Showlevel1help(2);
    }
}

void UIcontrol::Parachutenow() {
    if (_wingobj->Flycount != 0) {
        _wingobj->Enableparachutenow();
    } else {
        _wingobj->Disableparachute();
        _wingobj->Flycount = 1;
    }
}

void UIcontrol::Performstuntnow() {
    Collectedstuntcount += 1;
    Showtagettext();
    _wingobj->Stuntnow();
    Stuntfillset->setActive(false);
    if (Helpscript::obj && Helpscript::obj->Helpcount == 1 && Helpscript::obj->Levelnumber == 2) {
        Helpscript::obj->Helpcount = 2;
        Helpscript::obj->Showlevel2help(2);
    }
}

void UIcontrol::Changecamview() {
    PlayerCamera& cam = *_wingobj->_camfollow;
    Transform& camera = cam.transform();
    if (cam.Camviewvalue == 1) {
        camera.setParent(&_wingobj->_fpscamview->transform(), true);
        cam.Playercamobj->transform().setLocalPosition(Vec3(0.0f));
        camera.setLocalEulerAngles(Vec3(270, 0, 0));
        cam.Camviewvalue = 2;
        Goggleset->setActive(true);
    } else {
        camera.setParent(nullptr, true);
        // The chase offset, whatever the scene had placed there.
        cam.Playercamobj->transform().setLocalPosition(Vec3(0, 1.5f, 0));
        cam.Camviewvalue = 1;
        Goggleset->setActive(false);
    }
}

void UIcontrol::Pausenow() {
    // The tutorial levels freeze and unfreeze the game themselves; a result
    // screen is already the end of the level.
    if (Helpscript::obj) return;
    if ((Levelcompleteset && Levelcompleteset->activeSelf()) || (Levelfailset && Levelfailset->activeSelf())) {
        return;
    }
    engine().time().setTimeScale(0);
    _Pauseset->setActive(true);
    _Controlset->setActive(false);
}

void UIcontrol::Resumenow() {
    engine().time().setTimeScale(1);
    _Pauseset->setActive(false);
    _Controlset->setActive(true);
}

void UIcontrol::Pausehomeclicked() { _Exitset->setActive(true); }

void UIcontrol::Exitclosenow() { _Exitset->setActive(false); }

void UIcontrol::Exitclicked() {
    engine().time().setTimeScale(1);
    _Pauseset->setActive(false);
    _Exitset->setActive(false);
    RigidBody& body = *_wingobj->thisobj;
    body.setVelocity(Vec3(0.0f));
    body.setAngularVelocity(Vec3(0.0f));
    _wingobj->call("Crashnow");
    scheduleLevelfail();
}

void UIcontrol::scheduleLevelfail() {
    if (Component* handler = firstCrashHandler(_wingobj)) handler->invoke("Showlevelfail", 2.0f);
}

void UIcontrol::Resetlevl() {
    engine().time().setTimeScale(1);
    // A respawn keeps the remaining time; with none left (the time ran out) it would be a flight
    // without a limit, so that restart reloads the level like one without a save point.
    const bool timeLeft = std::ceil(targetseconds) > 0.0f;
    if (glm::dot(Savepos, Savepos) >= 1e-10f && timeLeft) {
        // Back to play: no result or pause panel left over the flight to take its presses.
        cancelResultScreens(_wingobj);
        for (Object* panel : {Levelfailset.get(), Levelcompleteset.get(), _Pauseset.get(), _Exitset.get()}) {
            if (panel) panel->setActive(false);
        }
        _wingobj->call("Savepointreset");
        // The countdown stopped with the run (finish or time-out); it goes on with the new run.
        Stoptimer = false;
    } else {
        engine().loadScene(engine().sceneName());
    }
    showInterstitial(engine());
}

void UIcontrol::Gotohome() {
    engine().time().setTimeScale(1);
    _Loadingset->setActive(true);
    Collectedstuntcount = 0;
    Collectedcirclecount = 0;
    // A save point belongs to the level it was reached in.
    Clearsavepose();
    engine().loadScene(scenes::kMenu);
    showInterstitial(engine());
}

void UIcontrol::Showmoregames() {
    if (AdManager* ads = AdManager::Instance(engine())) ads->ShowMoregames();
}

void UIcontrol::Changesoundtrack() {
    if (_wingobj->_Ingamsoundmanger) _wingobj->_Ingamsoundmanger->Checktracksound();
}

void UIcontrol::registerType(TypeRegistry& registry) {
    registry.add<UIcontrol>("UIcontrol")
        .field("_wingobj", &UIcontrol::_wingobj)
        .field("Showstunttarget", &UIcontrol::Showstunttarget)
        .field("Showcheckpointtarget", &UIcontrol::Showcheckpointtarget)
        .field("Assigncirclecount", &UIcontrol::Assigncirclecount).range(0, 1000)
        .field("Assignstuntcount", &UIcontrol::Assignstuntcount).range(0, 1000)
        .field("Assigntimervalues", &UIcontrol::Assigntimervalues).positive(86400)
        // Cash a level pays: a million at most keeps every total far inside an int.
        .field("Assignscorevalues", &UIcontrol::Assignscorevalues).range(0, 1e6)
        .field("Levelnumber", &UIcontrol::Levelnumber).range(1, 1000)
        .field("Boosterfillimg", &UIcontrol::Boosterfillimg)
        .field("Stuntfillimg", &UIcontrol::Stuntfillimg)
        .field("Stuntfillset", &UIcontrol::Stuntfillset)
        .field("Goggleset", &UIcontrol::Goggleset)
        .field("Levelcompleteset", &UIcontrol::Levelcompleteset)
        .field("Levelfailset", &UIcontrol::Levelfailset)
        .field("_Pauseset", &UIcontrol::_Pauseset)
        .field("_Controlset", &UIcontrol::_Controlset)
        .field("_Loadingset", &UIcontrol::_Loadingset)
        .field("_Exitset", &UIcontrol::_Exitset)
        .field("_virtualjoystickobj", &UIcontrol::_virtualjoystickobj)
        .field("Timeseconds", &UIcontrol::Timeseconds)
        .field("targetseconds", &UIcontrol::targetseconds)
        .field("Stoptimer", &UIcontrol::Stoptimer)
        .field("_Timertext", &UIcontrol::_Timertext)
        .field("text", &UIcontrol::text)
        .shared("Playernumber", &UIcontrol::Playernumber)
        .shared("Targetcirclecount", &UIcontrol::Targetcirclecount)
        .shared("Targetstutncount", &UIcontrol::Targetstutncount)
        .shared("Collectedcirclecount", &UIcontrol::Collectedcirclecount)
        .shared("Collectedstuntcount", &UIcontrol::Collectedstuntcount)
        .shared("_Scoretoassign", &UIcontrol::_Scoretoassign)
        .shared("_Timervalue", &UIcontrol::_Timervalue)
        .shared("_Finishedtime", &UIcontrol::_Finishedtime)
        .shared("Savepos", &UIcontrol::Savepos)
        .shared("Saverot", &UIcontrol::Saverot)
        .shared("Savecampos", &UIcontrol::Savecampos)
        .shared("Savecamrot", &UIcontrol::Savecamrot)
        .method("Disablecontrols", &UIcontrol::Disablecontrols)
        .method("Enablecontrols", &UIcontrol::Enablecontrols)
        .method("Showtagettext", &UIcontrol::Showtagettext)
        .method("Boostnow", &UIcontrol::Boostnow)
        .method("Parachutenow", &UIcontrol::Parachutenow)
        .method("Performstuntnow", &UIcontrol::Performstuntnow)
        .method("Changecamview", &UIcontrol::Changecamview)
        .method("Pausenow", &UIcontrol::Pausenow)
        .method("Resumenow", &UIcontrol::Resumenow)
        .method("Pausehomeclicked", &UIcontrol::Pausehomeclicked)
        .method("Exitclosenow", &UIcontrol::Exitclosenow)
        .method("Exitclicked", &UIcontrol::Exitclicked)
        .method("Resetlevl", &UIcontrol::Resetlevl)
        .method("Gotohome", &UIcontrol::Gotohome)
        .method("Showmoregames", &UIcontrol::Showmoregames)
        .method("Changesoundtrack", &UIcontrol::Changesoundtrack);
}

}  // namespace ws
