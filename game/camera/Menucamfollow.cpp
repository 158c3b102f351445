/*
 * Runs the menu backdrop from tweens launched at start plus a small step per frame. onCreate picks
 * the durations, onStart turns the child markers into Path and launches the camera and the
 * character, and onLateUpdate keeps the camera aimed and the sky turning. The durations must be
 * set before onStart, since the tweens take them there. Later moves between marks share
 * moveCharacterTo, which acts on the object holding _charanim.
 */
#include "game/camera/Menucamfollow.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Skybox.h"
#include "game/state/MenuValues.h"
#include "game/tween/Tween.h"

namespace ws {

namespace {

// Back from a completed level the backdrop hurries, so the character page is not kept waiting.
constexpr float kNormalTime = 3.0f;
// After a completed level the camera flies for 0.5 s and the character for 1 s, instead of 3 s
// each.
constexpr float kShortCameraTime = 0.5f;
constexpr float kShortCharacterTime = 1.0f;
constexpr float kMarkMoveTime = 1.0f;
constexpr float kSkyDegreesPerSecond = 2.0f;

}  // namespace

void Menucamfollow::onCreate() {
    // Set at creation, so the menu pages can reach this object from then on; a later instance
    // replaces an earlier one.
    Obj = this;
    // The main menu clears the flag before its first frame; reading it here, while
    // the scene is still being created, sees it whichever of the two starts first.
    if (MenuValues::Islevelcomplete) {
        camTime = kShortCameraTime;
        charTime = kShortCharacterTime;
    } else {
        camTime = kNormalTime;
        charTime = kNormalTime;
    }
}

void Menucamfollow::onStart() {
    Path.clear();
    for (Transform* marker : transform().children()) {
        // World positions are copied, so moving the markers afterwards does not change the path.
        Path.push_back(marker->position());
        // A marker's mesh is hidden once its position is taken; markers without one are fine.
        if (auto* r = marker->object().getComponent<MeshRenderer>()) r->setEnabled(false);
    }

    // With no markers the camera keeps its place and is still aimed at Lookobj.
    if (!Path.empty()) {
        Camobj->transform().setPosition(Path[0]);
        Tween::path(*Camobj, Path, {.duration = camTime, .delay = 0.0f, .ease = Ease::Linear});
    }

    Object& character = _charanim->object();
    Tween::moveTo(character, _playerpos->transform().position(), {.duration = charTime, .ease = Ease::OutSine});

    invoke("Flynow", 0.0f);
    sky = engine().findComponent<Skybox>();
}

void Menucamfollow::onLateUpdate() {
    // Aimed again each frame because the path flight keeps changing the camera's position.
    Camobj->transform().lookAt(Lookobj->transform().position());
    if (sky) {
        // Taken from total time rather than added up, so the frame rate does not matter; a full
        // turn takes 180 s.
        sky->setRotation(kSkyDegreesPerSecond * static_cast<float>(engine().time().time()));
    }
}

void Menucamfollow::Moveupgradepos() { moveCharacterTo(*_Upgradepos); }

void Menucamfollow::Movenormalpos() { moveCharacterTo(*_playerpos); }

void Menucamfollow::Flynow() { _charanim->setTrigger("Flynow"); }

void Menucamfollow::moveCharacterTo(Object& mark) {
    Object& character = _charanim->object();
    // Both tweens share these settings, so the move and the turn end together. The flight in
    // onStart sets no rotation.
    const TweenParams params{.duration = kMarkMoveTime, .ease = Ease::Linear};
    Tween::moveTo(character, mark.transform().position(), params);
    Tween::rotateTo(character, mark.transform().eulerAngles(), params);
}

void Menucamfollow::registerType(TypeRegistry& registry) {
    registry.add<Menucamfollow>("Menucamfollow")
        .field("Camobj", &Menucamfollow::Camobj)
        .field("Lookobj", &Menucamfollow::Lookobj)
        .field("_playerpos", &Menucamfollow::_playerpos)
        .field("_Upgradepos", &Menucamfollow::_Upgradepos)
        .field("Path", &Menucamfollow::Path)
        .field("_charanim", &Menucamfollow::_charanim)
        .method("Moveupgradepos", &Menucamfollow::Moveupgradepos)
        .method("Movenormalpos", &Menucamfollow::Movenormalpos)
        .method("Flynow", &Menucamfollow::Flynow);
}

}  // namespace ws
