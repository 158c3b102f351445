/*
 * Builds a small level in code and drives it frame by frame for the flight tests. The constructor
 * registers the component types, resets the values that outlive a level, installs physics, audio
 * and input, and then wires the HUD, sound and camera objects together. After that, spawn puts the
 * player in and connects it to the camera, and launch starts the flight. The player pointers are
 * null until spawn has run, so launching, steering and the animator queries must come after it.
 * Time passes through frames, which spawn, pressKey and runFor call.
 */
#include "tests/player/FlightFixture.h"

#include <memory>

#include "engine/anim/AnimTypes.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "game/audio/AudioTypes.h"
#include "game/audio/Ingamesoundmanger.h"
#include "game/camera/CameraTypes.h"
#include "game/camera/Camfollow.h"
#include "game/level/LevelTypes.h"
#include "game/level/UIcontrol.h"
#include "game/player/PlayerTypes.h"
#include "game/player/Virtualjoystick.h"
#include "game/player/wing.h"
#include "tests/support/ClassValues.h"
#include "tests/support/TestInput.h"

namespace ws::test {
namespace {

// The registry is shared by the whole process while a fixture is built for each test, so these
// calls repeat. They come before any object is created, and before spawn asks for the prefab.
void registerTypes() {
    TypeRegistry& r = TypeRegistry::instance();
    registerAnimTypes(r);
    registerAudioTypes(r);
    registerPhysicsTypes(r);
    registerUiTypes(r);
    registerGameAudioTypes(r);
    registerPlayerTypes(r);
    registerCameraTypes(r);
    registerLevelTypes(r);
}

// Returns the new component and not its object, so an object that needs more than one component,
// such as the pad, is created separately.
template <class T>
T* addChild(Engine& e, const std::string& name, Object* parent) {
    return e.createObject(name, parent)->addComponent<T>();
}

}  // namespace

FlightFixture::FlightFixture() : engine(EngineConfig{PLAYER_TEST_CONTENT, 7}) {
    registerTypes();
    // Shared values outlive a level: every test starts from a fresh run.
    resetClassValues();

    PhysicsSystem::install(engine);
    // Installed up front, as the app does: a sound first played from a trigger
    // callback would otherwise add the system while the physics system is stepping.
    AudioSystem::of(engine);
    input = &installInput(engine);

    // The HUD.
    Object* hudObj = engine.createObject("Hud");
    hud = hudObj->addComponent<UIcontrol>();
    boosterFill = addChild<ui::Image>(engine, "Booster", hudObj);
    stuntSet = engine.createObject("Stuntset", hudObj);
    stuntFill = addChild<ui::Image>(engine, "Stuntfill", stuntSet);
    // Starts hidden; a test of the stunt window shows it itself.
    stuntSet->setActive(false);
    hud->Boosterfillimg = boosterFill;
    hud->Stuntfillimg = stuntFill;
    hud->Stuntfillset = stuntSet;
    hud->Goggleset = engine.createObject("Goggles", hudObj);
    hud->Showcheckpointtarget = addChild<ui::Text>(engine, "Rings", hudObj);
    hud->Showstunttarget = addChild<ui::Text>(engine, "Stunts", hudObj);
    hud->_Timertext = addChild<ui::Text>(engine, "Timer", hudObj);
    // Level 1 of a one-level table, with time enough that no flight test runs out of it.
    hud->Assigncirclecount = {0};
    // One-entry tables, matching the single level.
    hud->Assignstuntcount = {0};
    hud->Assigntimervalues = {100000};
    hud->Assignscorevalues = {100};
    levelComplete = engine.createObject("Complete", hudObj);
    levelFail = engine.createObject("Fail", hudObj);
    hud->Levelcompleteset = levelComplete;
    hud->Levelfailset = levelFail;
    hud->_Pauseset = engine.createObject("Pause", hudObj);
    hud->_Exitset = engine.createObject("Exit", hudObj);
    hud->_Loadingset = engine.createObject("Loading", hudObj);
    // The result panels must start hidden, because tests take a visible one as the sign that the
    // level has ended. The get calls give the list a single element type.
    for (Object* panel : {levelComplete, levelFail, hud->_Pauseset.get(), hud->_Exitset.get(), hud->_Loadingset.get()})
        panel->setActive(false);
    controls = engine.createObject("Controls", hudObj);
    hud->_Controlset = controls;
    Object* padObj = engine.createObject("Pad", controls);
    padObj->addComponent<ui::Image>();
    pad = padObj->addComponent<Virtualjoystick>();
    addChild<ui::Image>(engine, "Knob", padObj);
    hud->_virtualjoystickobj = pad;

    // The sound manager, switched off so that only its operations run; source 5 is the flight sound.
    Object* soundObj = engine.createObject("Sound");
    sound = soundObj->addComponent<Ingamesoundmanger>();
    sound->setEnabled(false);
    flightSource = addChild<AudioSource>(engine, "Flight", soundObj);
    // Six entries make index 5 valid; the five before it stay empty.
    sound->_thissource.resize(6);
    sound->_thissource[5] = flightSource;
    // The empty names hold places so that the two flight sounds land at indices 6 and 7.
    sound->_clips = {"", "", "", "", "", "", "fly0", "fly1"};

    // The follow camera rig; the lens sits on its offset object.
    Object* camObj = engine.createObject("Camera");
    camera = camObj->addComponent<Camfollow>();
    camera->setEnabled(false);
    camera->Isintro = true;
    Object* offset = engine.createObject("Offset", camObj);
    offset->transform().setLocalPosition(Vec3(0, 1.5f, 0));
    lens = offset->addComponent<Camera>();
    camera->Playercamobj = offset;
}

FlightFixture::~FlightFixture() = default;

// The heading is in degrees about the vertical axis. A second call adds another player and points
// the members at it, while the first stays in the level. A failed assertion leaves this function
// alone, not the calling test.
void FlightFixture::spawn(const Vec3& position, float heading) {
    PrefabRef prefab = engine.prefab("Player");
    ASSERT_TRUE(prefab);
    player = engine.instantiate(*prefab, position, math::fromEuler(Vec3(0, heading, 0)));
    ASSERT_NE(player, nullptr);
    w = player->getComponent<wing>();
    anim = player->getComponent<Animator>();
    ASSERT_NE(w, nullptr);
    // Assigned before the frame below, since the player's set-up runs in it.
    w->_camfollow = camera;
    frames(1);
    // Looked up after that frame, so a body added during set-up is found too.
    body = player->getComponent<RigidBody>();
    ASSERT_NE(body, nullptr);
}

void FlightFixture::launch() {
    w->Makeidlenow();
    body->setUseGravity(false);  // keeps the set velocity readable after the step
}

// With the joystick off, the flight step no longer overwrites the two values, so they act in each
// step until they are changed. Nothing here switches the joystick back on.
void FlightFixture::holdSteering(float horizontal, float vertical) {
    w->Isjoystickcontrol = false;
    w->_Horizontal = horizontal;
    w->_Vertical = vertical;
}

void FlightFixture::frames(int n, float seconds) {
    for (int i = 0; i < n; ++i) engine.frame(seconds);
}

void FlightFixture::pressKey(const std::string& key) {
    input->push(KeyEvent{key, true});
    frames(1);
    // Released in a frame of its own: a second edge within one frame would wait for the next.
    input->push(KeyEvent{key, false});
    frames(1);
}

// Adding a half rounds to the nearest step: a quotient such as 1.9 / 0.02 can come out just under
// 95, and plain truncation would then lose a step.
void FlightFixture::runFor(float seconds) { frames(static_cast<int>(seconds / kStep + 0.5f)); }

bool FlightFixture::animBool(const char* name) const { return anim->getBool(name); }

bool FlightFixture::triggerSet(const std::string& name) const {
    return anim->controller()->isTriggerSet(name);
}

// A negative index turns into a huge one in the cast, so at throws for it as it does for one past
// the end.
Object& FlightFixture::wingEntry(int i) const { return *w->_wingobjs.at(static_cast<size_t>(i)); }

const std::string& FlightFixture::flightClip() const { return flightSource->clip(); }

// Neither flight sound has this name, so a test can tell from it whether a sound was started
// since.
void FlightFixture::markFlightClip() { flightSource->setClip("marker"); }

}  // namespace ws::test
