/*
 * Sorts what a crash detector touches by tag and updates the run: ring count, save pose, stunt
 * window, finish or crash. The totals and the save pose live in the static LevelValues, so several
 * detectors on one player share them. Finish and crash both change the player at once and leave
 * the result panel to a delayed call by name two seconds later.
 */
#include "game/player/Checkcrash.h"

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Image.h"
#include "game/audio/Ingamesoundmanger.h"
#include "game/player/PlayerCamera.h"
#include "game/player/PlayerHud.h"
#include "game/player/PlayerTutorial.h"
#include "game/player/wing.h"
#include "game/state/LevelValues.h"

namespace ws {

void Checkcrash::onStart() {
    PhysicsSystem& physics = PhysicsSystem::of(engine());
    // Both pairs are set with fixed values, so it does no harm that every detector repeats this at
    // its start.
    physics.ignoreLayerCollision(kLandingLayer, kLandingLayer, true);
    physics.ignoreLayerCollision(kLandingLayer, kPlayerbodyLayer, false);
}

void Checkcrash::onTriggerEnter(const TriggerContact& contact) {
    wing& player = *_wingref;
    // A crashed player neither crashes again nor collects anything.
    if (player.Isstop) return;
    Object& other = *contact.other;
    // Two detectors can meet a ring in the same step; the first one hid it, and
    // a hidden ring must not count again.
    if (!other.activeInHierarchy()) return;

    if (other.compareTag("Finishpoint")) {
        Showfinishanim();
        // Both targets must be reached, and a surplus is fine: with targets of 5 rings and 2
        // stunts, 6 and 2 completes the level, while 6 and 1 fails it.
        if (LevelValues::Collectedcirclecount >= LevelValues::Targetcirclecount &&
            LevelValues::Collectedstuntcount >= LevelValues::Targetstutncount) {
            invoke("Showlevelcomplete", 2.0f);
            Ingamesoundmanger& sound = *player._Ingamsoundmanger;
            sound.Stopbgsound();
            sound.Stopplayersound();
            sound.Completesound();
        } else {
            invoke("Showlevelfail", 2.0f);
        }
    } else if (other.compareTag("Checkpoint")) {
        LevelValues::Collectedcirclecount += 1;
        player._UIcontrolobj->Showtagettext();
        // Hidden at once, so a later pass cannot count it again.
        other.setActive(false);
        player._Ingamsoundmanger->Checkpointsound();
    } else if (other.compareTag("Savepoint")) {
        // The save point stays: flying through it again records again.
        PlayerCamera& camera = *player._camfollow;
        LevelValues::Savepos = player.transform().position();
        LevelValues::Saverot = player.transform().eulerAngles();
        LevelValues::Savecampos = camera.transform().position();
        LevelValues::Savecamrot = camera.transform().eulerAngles();
    } else if (other.compareTag("Stunts")) {
        other.setActive(false);
        PlayerHud& hud = *player._UIcontrolobj;
        hud.Stuntfillset->setActive(true);
        // The time and the gauge go back to their starting values together, so a stunt volume met
        // while a window is open starts it afresh.
        player.Stunticontime = 0;
        hud.Stuntfillimg->setFillAmount(1);
        // Only the first stunt volume of tutorial level 2 gets through: the step moves from 0 to 1
        // here, which closes this condition for later ones.
        if (PlayerTutorial::obj && PlayerTutorial::obj->Helpcount == 0 && PlayerTutorial::obj->Levelnumber == 2) {
            PlayerTutorial::obj->Helpcount = 1;
            PlayerTutorial::obj->Showlevel2help(1);
        }
    } else {
        // Untagged objects and those with an unlisted tag land here, so a new kind of course
        // volume needs its own branch above or touching it ends the run.
        crash();
    }
}

// Stops the body's movement and spin before Crashnow() runs, then schedules the fail panel.
void Checkcrash::crash() {
    wing& player = *_wingref;
    if (player.thisobj) {
        player.thisobj->setVelocity(Vec3(0));
        player.thisobj->setAngularVelocity(Vec3(0));
    }
    player.Crashnow();
    invoke("Showlevelfail", 2.0f);
}

// Ends the flight but shows no result panel; the caller has to schedule one, as the finish branch
// does after this returns.
void Checkcrash::Showfinishanim() {
    wing& player = *_wingref;
    player.Enableparachutenow();
    // No rule fires any more, so the descent onto the course is safe.
    player.Disablecrashobjs();
    PlayerHud& hud = *player._UIcontrolobj;
    hud.Disablecontrols();
    // Leaves the first-person view.
    PlayerCamera& camera = *player._camfollow;
    camera.Camviewvalue = 1;
    camera.transform().setParent(nullptr, true);
    hud.Goggleset->setActive(false);
    hud.Stoptimer = true;
}

void Checkcrash::Showlevelcomplete() {
    wing& player = *_wingref;
    player._UIcontrolobj->Levelcompleteset->setActive(true);
    player.thisobj->setKinematic(true);
}

void Checkcrash::Showlevelfail() {
    wing& player = *_wingref;
    player._UIcontrolobj->Levelfailset->setActive(true);
    player.thisobj->setKinematic(true);
    // After a crash the limbs are bodies of their own, so freezing the main body alone would leave
    // them moving behind the panel.
    for (const Ref<RigidBody>& limb : player.Ragdolls) limb->setKinematic(true);
}

void Checkcrash::registerType(TypeRegistry& registry) {
    // The delayed calls find the result screens by these strings, so a renamed method must be
    // changed here and in each invoke().
    registry.add<Checkcrash>("Checkcrash")
        .field("_wingref", &Checkcrash::_wingref)
        .method("Showfinishanim", &Checkcrash::Showfinishanim)
        .method("Showlevelcomplete", &Checkcrash::Showlevelcomplete)
        .method("Showlevelfail", &Checkcrash::Showlevelfail);
}

}  // namespace ws
