/*
 * Flies the player's body: each physics step turns the steering readings into accumulated angles,
 * a velocity along a separate direction probe, and animator poses. Flycount picks the flight mode
 * (1 wingsuit, 0 canopy) unless Isground is set, and the flags Isstartnow, Isstop and Isstuntnow
 * decide whether a step runs at all. The poses feed back into flight, because the down lean
 * steepens the probe that the next step flies along. Launch, jump, booster and respawn finish
 * through delayed calls by name, so their order in time matters as much as their order in the
 * code. A crash hands the limbs to physics, and a respawn from the save point takes them back.
 */
#include "game/player/wing.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/audio/Ingamesoundmanger.h"
#include "game/player/FlightModel.h"
#include "game/player/PlayerCamera.h"
#include "game/player/PlayerHud.h"
#include "game/player/Virtualjoystick.h"
#include "game/state/Controls.h"
#include "game/state/LevelValues.h"
#include "game/tween/Tween.h"

namespace ws {
namespace {

// Entry i of a scene list; a list too short for the content is a content error.
Object& entry(const std::vector<Ref<Object>>& list, size_t i) {
    if (i >= list.size()) throwDeadReference();
    return *list[i];
}

// The match is exact: an object named "Ramp2" is not terrain, so Checkgroundhit would not ground
// the player on it.
bool isTerrain(const std::string& name) { return name == "Ground" || name == "Ramp"; }

// Degrees below the horizon of a direction.
float diveOf(const Vec3& direction) { return glm::degrees(std::asin(std::clamp(-direction.y, -1.0f, 1.0f))); }

}  // namespace

// Publishes this instance for other components; one created later takes its place.
void wing::onCreate() { obj = this; }

// The body is made first because Ragdollstatus needs thisobj to exclude collisions between limbs
// and hull. It stays kinematic until Makeidlenow launches it.
void wing::onStart() {
    Isjoystickcontrol = true;
    const Bindings keys = Controls::bindingsOf(engine());
    boostKey_ = keys.key(Action::Boost);
    parachuteKey_ = keys.key(Action::Parachute);

    RigidBody* body = object().addComponent<RigidBody>();
    thisobj = body;
    body->setInterpolate(true);
    body->setFreezeRotation(true, true, true);
    body->setKinematic(true);

    // The centre of the heading clamps in Move, which therefore limit turning relative to the
    // facing at level start.
    Initialroty = transform().eulerAngles().y;
    Canopydive = diveOf(_Directionobj->transform().forward());
    // Kept so that Disableparachute can put the normal camera mount back after the canopy has
    // replaced it.
    _camobjnormalobj = _camobj;

    // No limbs are loose yet, so this only switches off their gravity and colliders and excludes
    // them from hitting the hull.
    Ragdollstatus(false);

    if (PlayerHud::obj) {
        _UIcontrolobj = PlayerHud::obj;
        _UIcontrolobj->_wingobj = this;
        _virtualjoystick = _UIcontrolobj->_virtualjoystickobj;
        _UIcontrolobj->Disablecontrols();
    }

    // Detached from the hierarchy because Move copies the player's position and rotation onto it
    // each step.
    Parentobj->transform().setParent(nullptr, true);
    Disablewings(false);

    if (Ingamesoundmanger::obj) _Ingamsoundmanger = Ingamesoundmanger::obj;
}

// Nothing flies before launch, after a crash or during a stunt, and the parachute and booster keys
// are not read then either. Move goes first because Checkanimations works on the _Horizontal and
// _Vertical it has just set.
void wing::onPhysicsStep() {
    if (!Isstartnow || Isstop || Isstuntnow) return;
    Move();
    Checkanimations();
    if (keyDown(boostKey_)) Enableboosternow();
}

void wing::Move() {
    const float dt = engine().time().deltaTime();
    Transform& t = transform();

    Parentobj->transform().setPositionAndRotation(t.position(), t.rotation());

    if (Isjoystickcontrol) {
        _Horizontal = _virtualjoystick->Horizontal() * dt * flight::kStickTurnRate;
        _Vertical = _virtualjoystick->Vertical() * dt * flight::kStickTurnRate;
    }
    // Addrot is the running sum of the steering. The clamps below write back into it, so holding
    // the stick past a limit stores up no extra turn to be undone later.
    Addrot.x += _Vertical;
    Addrot.y += _Horizontal;

    // The speed factor climbs from 1 to 1.5 in one second and falls back in half a second. The
    // charge moves by a fixed amount per step instead: a bar of 100 drains in 500 steps at 0.2 and
    // refills in 4000 at 0.025.
    if (Isbooster) {
        Boostervalue = std::clamp(Boostervalue + 0.5f * dt, 1.0f, 1.5f);
        Boosterincrementvalue -= 0.2f;
    } else {
        if (Boostervalue > 1) Boostervalue = std::max(Boostervalue - dt, 1.0f);
        Boosterincrementvalue += 0.025f;
    }
    // Bounded before the division, so the fill amount stays between 0 and 1.
    Boosterincrementvalue = std::clamp(Boosterincrementvalue, 0.0f, 100.0f);
    _UIcontrolobj->Boosterfillimg->setFillAmount(Boosterincrementvalue / 100);

    Object& stuntset = *_UIcontrolobj->Stuntfillset;
    if (stuntset.activeSelf()) {
        // The icon empties as time passes: 1.5 of 3 seconds leaves 0.5. The comparison also keeps
        // a zero Stunticontimevalue out of the division. Hiding the icon does not reset
        // Stunticontime, so an icon shown again with the old time disappears on the next step.
        if (Stunticontime < Stunticontimevalue) {
            Stunticontime += dt;
            _UIcontrolobj->Stuntfillimg->setFillAmount(1 - Stunticontime / Stunticontimevalue);
        } else {
            stuntset.setActive(false);
        }
    }

    // Being grounded takes precedence over Flycount. From -0.1 up to and including 0 the player is
    // neither pushed nor turned.
    if (Isground) {
        // A forward push takes any positive value, a backward one needs more than 0.1.
        if (_Vertical > 0) {
            t.rotateLocal(Vec3(0, 1, 0), _Horizontal * 200 * dt);
            Applyforce(1);
        } else if (_Vertical < -0.1f) {
            Applyforce(-1);
            t.rotateLocal(Vec3(0, 1, 0), _Horizontal * 200 * dt);
        }
    } else if (Flycount == 1) {
        // The wingsuit flies where the probe points, not where the body faces. The dive is stored
        // each step so that the canopy can carry on with it.
        _Direction = _Directionobj->transform().forward();
        Canopydive = diveOf(_Direction);
        // Speed builds by 50 a step, so 0 reaches 10000 after 200 steps. With a dt of 0.02 and no
        // booster that is a velocity of 200.
        if (Assignspeed < Speed) Assignspeed += 50;
        thisobj->setVelocity(_Direction * Assignspeed * Boostervalue * dt);
        // Vertical steering only leans the pose and dives the probe; it never pitches the body.
        Addrot.x = 0;
        Addrot.y = std::clamp(Addrot.y, Initialroty - flight::kHeadingLimit, Initialroty + flight::kHeadingLimit);
        // Covers a fraction of the remaining turn each step, 4 percent at a dt of 0.02, so the
        // body eases towards the heading instead of snapping to it.
        t.setRotation(math::interpolate(t.rotation(), math::fromEuler(Vec3(Addrot.x, Addrot.y, 0)), 2 * dt));
    } else if (Flycount == 0) {
        // The probe turns with the canopy, but keeps the dive angle of the last wingsuit
        // step: tilting the canopy back must not make the player climb.
        _Direction = canopyDirection(_Directionobj->transform().forward(), t.forward(), Canopydive);
        // The canopy's own speed is the fixed 800 below; this slower build-up counts only once the
        // wingsuit takes over again.
        if (Assignspeed < Speed) Assignspeed += 5;
        thisobj->setVelocity(_Direction * 800.0f * Boostervalue * dt);
        Addrot.x = std::clamp(Addrot.x, -25.0f, 30.0f);
        Addrot.y = std::clamp(Addrot.y, Initialroty - 15, Initialroty + 15);
        // Under the canopy the heading follows the pitch and the side steering rolls.
        t.setRotation(math::interpolate(t.rotation(), math::fromEuler(Vec3(Addrot.x, 2 * Addrot.x, Addrot.y)),
                                        0.5f * dt));
    }

    // Read after the velocity is set, so the new mode steers from the next step on.
    if (keyDown(parachuteKey_)) {
        if (Flycount != 0) {
            Flycount = 0;
            Enableparachutenow();
        } else {
            Flycount = 1;
            Disableparachute();
        }
    }
}

// Picks the pose from the stronger axis; when both are equally strong and not zero, the current
// pose stays. The values compared with diff are the ones already scaled by dt in Move, not raw
// stick readings.
void wing::Checkanimations() {
    if (Flycount != 1) return;
    const float h = _Horizontal;
    const float v = _Vertical;

    if (std::abs(h) > std::abs(v)) {
        if (h < -diff) lean("Leftlean", 0, 0.7f, 0.0f, 1);
        if (h > diff) lean("Rightlean", 1, 0.7f, 0.0f, 1);
    }
    if (std::abs(h) < std::abs(v)) {
        // Wing number -1 matches no case in Scalewings, so an up lean keeps the wing scale of the
        // pose before it.
        if (v < -diff) lean("Uplean", -1, 0.0f, 2.5f, 0);
        if (v > diff) lean("Downlean", 2, 0.65f, 2.51f, 1);
    }

    // Needs both axes at exactly 0. While the booster runs, the neutral pose stays away so that it
    // does not replace the boost pose; a lean still can.
    if (v == 0 && h == 0 && !Isbooster) {
        if (!animBool("Fly")) {
            Resetall();
            setAnimBool("Fly", true);
            Scalewings(2, 1);
            _Ingamsoundmanger->Playersound(0);
        }
        _camdownvalue = 2.5f;
    }

    // The dive angle creeps towards its limit while the down lean is up and back to its floor
    // otherwise, one kDiveRate per step. Move has already flown this step, so the new angle takes
    // effect on the next one.
    if (animBool("Downlean")) {
        if (val < flight::kDiveLimit) val += flight::kDiveRate;
    } else if (val > flight::kDiveFloor) {
        val -= flight::kDiveRate;
    }
    Setdirectionobj(val);
}

// The early return makes the scaling and the sound happen once, on entering the pose, although
// this is called on every step of a held lean.
void wing::lean(const char* name, int wingnumber, float scalevalue, float camdown, int sound) {
    if (animBool(name)) return;
    Resetall();
    setAnimBool(name, true);
    Scalewings(wingnumber, scalevalue);
    // Zero means no change, so the side leans keep the camera rate of the earlier pose.
    if (camdown > 0) _camdownvalue = camdown;
    if (!Isbooster) _Ingamsoundmanger->Playersound(sound);
}

// Takes only the compass heading from the probe and rebuilds the slope from `dive`. The result has
// length 1, so the caller's speed holds: heading (1, 0, 0) with a dive of 30 gives about (0.87,
// -0.5, 0).
Vec3 wing::canopyDirection(const Vec3& probe, const Vec3& fallback, float dive) {
    Vec3 flat(probe.x, 0, probe.z);
    if (glm::dot(flat, flat) < 1e-8f) flat = Vec3(fallback.x, 0, fallback.z);
    // Last resort when both directions are vertical; normalizing a zero vector would yield NaN.
    if (glm::dot(flat, flat) < 1e-8f) flat = Vec3(0, 0, 1);
    const float d = glm::radians(dive);
    return glm::normalize(flat) * std::cos(d) + Vec3(0, -std::sin(d), 0);
}

// Holds ground speed near 10 by pushing without drag below it and braking with drag at or above
// it. A `dir` of -1 pushes backward.
void wing::Applyforce(float dir) {
    RigidBody& body = *thisobj;
    if (glm::length(body.velocity()) < 10) {
        body.addForce(transform().forward() * 1000.0f * dir * engine().time().deltaTime());
        body.setDrag(0);
    } else {
        body.setDrag(1);
    }
}

// Lowers the pose flags so that the caller can raise exactly one. Iscontinuenow goes down with
// "Continue", otherwise Makecontinuenow would refuse to raise it again. "Jump" is not among them;
// Makeidlenow clears that one.
void wing::Resetall() {
    for (const char* name : {"Fly", "Downlean", "Uplean", "Rightlean", "Leftlean", "Boostnow", "Continue"})
        setAnimBool(name, false);
    Iscontinuenow = false;
}

// 0 and 1 select a single wing, 2 both, and other numbers none. The x scale stays 1, so only the
// other two axes change. An empty list is accepted, but a list too short for the chosen wing
// throws.
void wing::Scalewings(int wingnumber, float scalevalue) {
    if (_wingobjs.empty()) return;
    const Vec3 scale(1, scalevalue, scalevalue);
    if (wingnumber == 2) {
        entry(_wingobjs, 0).transform().setLocalScale(scale);
        entry(_wingobjs, 1).transform().setLocalScale(scale);
    } else if (wingnumber == 1) {
        entry(_wingobjs, 1).transform().setLocalScale(scale);
    } else if (wingnumber == 0) {
        entry(_wingobjs, 0).transform().setLocalScale(scale);
    }
}

// The argument reads opposite to the name: false hides all wings, true shows the pair of the
// current character.
void wing::Disablewings(bool status) {
    if (_wingobjs.empty()) return;
    if (!status) {
        for (const Ref<Object>& w : _wingobjs) w->setActive(false);
        return;
    }
    const int n = LevelValues::Playernumber;
    // Outside 1 to 5 no wing is shown. Character 3 uses entries 4 and 5.
    if (n < 1 || n > 5) return;
    entry(_wingobjs, static_cast<size_t>(2 * n - 2)).setActive(true);
    entry(_wingobjs, static_cast<size_t>(2 * n - 1)).setActive(true);
}

// True lets the limbs fall, false gives them back to the character. The hierarchy changes first,
// then gravity and colliders follow for each limb that still exists.
void wing::Ragdollstatus(bool status) {
    if (status) {
        loosenLimbs();
    } else {
        carryLimbs();
    }
    for (const Ref<RigidBody>& limb : Ragdolls) {
        RigidBody* body = limb.get();
        if (!body) continue;
        // A limb hangs inside the player's own hull: touching it would shove the body
        // about after a crash, when only gravity and contacts may move it.
        if (RigidBody* hull = thisobj.get()) body->ignoreCollision(*hull);
        body->setUseGravity(status);
        if (auto* collider = body->object().getComponent<Collider>()) collider->setEnabled(status);
    }
}

void wing::loosenLimbs() {
    // Limbs that are already loose must not be recorded again, or their fallen pose would replace
    // the one to restore.
    if (!limbHomes_.empty()) return;
    for (const Ref<RigidBody>& limb : Ragdolls) {
        RigidBody* body = limb.get();
        if (!body) continue;
        Transform& t = body->transform();
        // Parent and local pose have to be read before the detaching below changes them.
        limbHomes_.push_back({limb, t.parent() ? Ref<Object>(&t.parent()->object()) : Ref<Object>(),
                              t.localPosition(), t.localRotation()});
        // Out of the hierarchy, so the hull's own fall or slide does not drag it along.
        t.setParent(nullptr, true);
        body->setKinematic(false);
    }
}

// Does nothing when no limbs are loose, as at level start.
void wing::carryLimbs() {
    for (const LimbHome& home : limbHomes_) {
        RigidBody* body = home.limb.get();
        if (!body) continue;
        // Physics lets go of the limb before it is placed, so that its fall does not disturb the
        // restored pose.
        body->setKinematic(true);
        Transform& t = body->transform();
        t.setParent(home.parent ? &home.parent->transform() : nullptr, false);
        t.setLocalPosition(home.position);
        t.setLocalRotation(home.rotation);
    }
    // The empty list marks the limbs as carried and lets the next crash record them afresh.
    limbHomes_.clear();
}

// Changes only the pitch of the probe; its heading and roll are kept.
void wing::Setdirectionobj(float value) {
    Transform& probe = _Directionobj->transform();
    const Vec3 e = probe.eulerAngles();
    probe.setEulerAngles(Vec3(value, e.y, e.z));
}

// --- Launch, ground and ramps ---

void wing::Makeidlenow() {
    // Opens the gate in onPhysicsStep. The body must also stop being kinematic, or the velocity
    // set in Move would not carry it.
    Isstartnow = true;
    Isground = false;
    Flycount = 1;
    thisobj->setKinematic(false);
    if (animBool("Jump")) setAnimBool("Jump", false);
    // Steering controls and the steady camera follow 1.5 seconds after the launch.
    invoke("Makecamstable", 1.5f);
    Disablewings(true);
}

void wing::Makecamstable() {
    _camfollow->Isintro = false;
    thisobj->setInterpolate(false);
    _UIcontrolobj->Enablecontrols();
}

// Works once until Resetall lowers the flag again.
void wing::Makecontinuenow() {
    if (Iscontinuenow) return;
    Iscontinuenow = true;
    if (!animBool("Continue")) setAnimBool("Continue", true);
}

// Rises for 1 second, then slides along world z for 0.75 seconds, and Enablerigidbody follows when
// both are over, at 1.75. Facing along +z moves 2 units forward, facing along -z moves -2, and
// facing sideways does not move in z.
void wing::Jump(float Scaleyvalue) {
    const Vec3 p = transform().position();
    const float fz = transform().forward().z;
    Tween::moveY(object(), p.y + Scaleyvalue, {.duration = 1.0f, .ease = Ease::Linear});
    // Only world z moves forward, whatever the heading.
    Tween::moveZ(object(), p.z + 2 * fz, {.duration = 0.75f, .delay = 1.0f});
    // A second jump drops the timer of the first, which would otherwise hand control back in
    // mid-jump.
    cancelInvoke("Enablerigidbody");
    invoke("Enablerigidbody", 1.75f);
    Isjoystickcontrol = false;
}

void wing::Enablerigidbody() {
    if (auto* body = object().getComponent<RigidBody>()) body->setKinematic(false);
    Isjoystickcontrol = true;
}

// Settles the model one unit below its parent's origin and straightens it over one second, while
// the body's rotation stays locked.
void wing::Groundposition() {
    Flycount = 1;  // an open canopy stays as it is
    Object& model = *_Playeranim;
    Tween::moveTo(model, Vec3(0, -1, 0), {.duration = 1.0f, .local = true});
    Tween::rotateTo(model, Vec3(0, 0, 0), {.duration = 1.0f, .local = true});
    thisobj->setFreezeRotation(true, true, true);
}

KeptRayHit::KeptRayHit(const PhysicsRayHit& hit)
    : collider(hit.collider), body(hit.body), object(hit.object), point(hit.point), normal(hit.normal),
      distance(hit.distance) {}

// Probes 5 units along the origin's own downward axis. Terrain grounds the player at once, a miss
// only counts, and a hit on something else does neither.
void wing::Checkgroundhit() {
    Transform& origin = Checkjumprayobj->transform();
    auto result = PhysicsSystem::of(engine()).rayCast(origin.position(), -origin.up(), 5.0f);
    if (result) {
        hit = KeptRayHit(*result);
        // A hit without an object gets an empty name, which is not terrain.
        const std::string name = result->object ? result->object->name() : std::string();
        Log::info("Hit " + name);
        if (isTerrain(name)) {
            Flyraycount = 0;
            if (!Isground) {
                Isground = true;
                Groundposition();
            }
        }
        return;
    }
    hit = KeptRayHit{};
    ++Flyraycount;
    // Leaving the ground takes three misses since the last terrain hit, so one or two misses over
    // a gap do not switch to flight.
    if (Flyraycount >= 3 && Isground) Isground = false;
}

// --- Stunts and booster ---

void wing::Enableboosternow() {
    // A running booster is not restarted, so its timer and charge are taken only once.
    if (Isbooster || Isstuntnow) return;
    Isbooster = true;
    Boostertime = _UIcontrolobj->Boosterfillimg->fillAmount();
    cancelInvoke("Makeboosterfalse");
    // The duration follows the bar: full gives 11 seconds, half gives 6, empty still gives 1.
    invoke("Makeboosterfalse", Boostertime * 10 + 1);
    Resetall();
    // Raised after Resetall, which would otherwise clear it.
    setAnimBool("Boostnow", true);
    // Starting costs up to 10 at once, on top of the drain per step in Move: a half-full bar of 50
    // drops to 45.
    Boosterincrementvalue -= Boostertime * 10;
    _Ingamsoundmanger->Playersound(1);
}

void wing::Makeboosterfalse() {
    Isbooster = false;
    setAnimBool("Boostnow", false);
}

// Isstuntnow suspends the flight steps until Finishedstunt or a respawn clears it.
void wing::Stuntnow() {
    thisobj->setInterpolate(true);
    Isstuntnow = true;
    Resetall();
    _charanim->setTrigger("Stunt" + std::to_string(engine().random().range(1, 5)));
    // The list size serves as the upper bound, so the range must exclude its end for the pick to
    // be a valid index.
    const int pick = engine().random().range(0, static_cast<int>(Stuntcamposobjs.size()));
    // The position is copied, so the stunt camera point stays fixed in the world even if its
    // marker moves on with the player.
    _Stuntcampos = entry(Stuntcamposobjs, static_cast<size_t>(pick)).transform().position();
    _Ingamsoundmanger->Playerstuntsound();
}

void wing::Finishedstunt() {
    Log::info("Existst in finished stunt");
    Isstuntnow = false;
    // Flight resumes slower and needs 140 steps of 50 to get back to 10000.
    Assignspeed = 3000;
    thisobj->setInterpolate(false);
}

// --- Parachute ---

void wing::Enableparachutenow() {
    Resetall();
    _charanim->setTrigger("Parachute");
    Object& canopy = *_Parachuteobj;
    // Narrow and tall first, then the full canopy.
    Tween::scaleTo(canopy, Vec3(0.2f, 0.8f, 0.2f), {.duration = 0.15f, .ease = Ease::OutBack});
    // The delay equals the length of the first tween, so the two run one after the other.
    Tween::scaleTo(canopy, Vec3(1, 1, 1), {.duration = 0.15f, .delay = 0.15f, .ease = Ease::OutBack});
    _camobj = _parachutecampos;
    Disablewings(false);
    // Set here as well as in Move, so a call by name switches the flight mode too.
    Flycount = 0;
}

// Leaves Flycount alone; Move sets it to 1 before calling this.
void wing::Disableparachute() {
    Tween::scaleTo(*_Parachuteobj, Vec3(0, 0, 0), {.duration = 0.1f, .ease = Ease::OutBack});
    _camobj = _camobjnormalobj;
    Disablewings(true);
}

// --- Crash and respawn ---

void wing::Crashnow() {
    // Further crash reports are ignored until Startnow clears Isstop, so the ragdoll, camera and
    // sound react once per crash.
    if (Isstop) return;
    Isstop = true;
    // The ragdoll takes over from the animation.
    Ragdollstatus(true);
    _charanim->setEnabled(false);
    Disablecrashobjs();

    PlayerCamera& camera = *_camfollow;
    Transform& offset = camera.Playercamobj->transform();
    Vec3 p = offset.localPosition();
    if (camera.Camviewvalue == 1) {
        // The chase view pulls back to watch the fall.
        cameraLens().setNearClipPlane(0.3f);
        p.z = -5;
    } else {
        // In the other views the camera offset stays where it is, and the nearer clip plane keeps
        // geometry close to the lens from being cut away.
        cameraLens().setNearClipPlane(0.01f);
    }
    offset.setLocalPosition(p);

    Disablewings(false);
    _UIcontrolobj->Disablecontrols();
    _Ingamsoundmanger->Playerhitsound();
}

void wing::Disablecrashobjs() {
    for (const Ref<Object>& detector : Checkcrashobjs) detector->setActive(false);
}

void wing::Enablecrashobjs() {
    for (const Ref<Object>& detector : Checkcrashobjs) detector->setActive(true);
}

void wing::Savepointreset() {
    // A zero position stands for no save point: nothing is reset and a crashed player stays
    // stopped.
    if (math::nearlyEqual(LevelValues::Savepos, Vec3(0))) return;
    transform().setPosition(LevelValues::Savepos);
    transform().setEulerAngles(LevelValues::Saverot);
    PlayerCamera& camera = *_camfollow;
    camera.transform().setPosition(LevelValues::Savecampos);
    camera.transform().setEulerAngles(LevelValues::Savecamrot);

    cancelInvoke("Startnow");
    // Isstop remains set for this half second, so everything below is in place before flight steps
    // run and the camera follows again.
    invoke("Startnow", 0.5f);
    _charanim->setEnabled(true);
    // Takes the limbs back into their recorded pose, which also allows the next crash to loosen
    // them.
    Ragdollstatus(false);
    Enablecrashobjs();
    // A crash in the middle of a stunt would leave the flight step waiting for a
    // stunt end that may never come: the respawn ends the stunt (interpolation goes
    // off in Makecamstable).
    Isstuntnow = false;
    Makeidlenow();
    // Gives the controls back right away; the call queued by Makeidlenow still comes 1.5 seconds
    // later.
    Makecamstable();
    Parentobj->transform().setEulerAngles(Vec3(0, 0, 0));
    // Starts the first wingsuit step at 30 degrees down; after that step Checkanimations writes
    // `val` over it.
    _Directionobj->transform().setEulerAngles(Vec3(30, 0, 0));
    Disablewings(true);

    // The camera holds the saved view, detached from any parent, until Startnow lets it follow.
    // View 1 is the one Crashnow pulls back.
    camera.Isfollow = false;
    cameraLens().setNearClipPlane(0.3f);
    camera.Camviewvalue = 1;
    camera.Playercamobj->transform().setLocalPosition(Vec3(0, 3, 0));
    camera.transform().setParent(nullptr, true);
    _UIcontrolobj->Goggleset->setActive(false);
}

void wing::Startnow() {
    _camfollow->Isfollow = true;
    Isstop = false;
}

// --- Helpers ---

bool wing::animBool(const char* name) const { return _charanim->getBool(name); }

void wing::setAnimBool(const char* name, bool value) { _charanim->setBool(name, value); }

Camera& wing::cameraLens() const {
    Camera* lens = _camfollow->object().getComponentInChildren<Camera>(true);
    // Throws instead of returning null, because the callers use the result unchecked.
    if (!lens) throwDeadReference();
    return *lens;
}

// Without an input service each key reads as not pressed.
bool wing::keyDown(const std::string& key) const {
    const Input* input = engine().services().get<Input>();
    return input && input->stepKeyDown(key);
}

// The strings are the names that invoke and cancelInvoke look up, such as "Startnow" and
// "Makeboosterfalse"; renaming a method here means changing those calls too. The static
// _camdownvalue is registered as shared.
void wing::registerType(TypeRegistry& registry) {
    registry.add<wing>("wing")
        .shared("_camdownvalue", &wing::_camdownvalue)
        .field("_UIcontrolobj", &wing::_UIcontrolobj)
        .field("_virtualjoystick", &wing::_virtualjoystick)
        .field("_Ingamsoundmanger", &wing::_Ingamsoundmanger)
        .field("_camfollow", &wing::_camfollow)
        .field("Camobj", &wing::Camobj)
        .field("_charanim", &wing::_charanim)
        .field("Parentobj", &wing::Parentobj)
        .field("_Directionobj", &wing::_Directionobj)
        .field("_Playeranim", &wing::_Playeranim)
        .field("Checkjumprayobj", &wing::Checkjumprayobj)
        .field("_wingobjs", &wing::_wingobjs)
        .field("_Parachuteobj", &wing::_Parachuteobj)
        .field("_camobj", &wing::_camobj)
        .field("_camobjnormalobj", &wing::_camobjnormalobj)
        .field("_parachutecampos", &wing::_parachutecampos)
        .field("_lookobj", &wing::_lookobj)
        .field("_pelvisobj", &wing::_pelvisobj)
        .field("_fpscamview", &wing::_fpscamview)
        .field("Headpospobj", &wing::Headpospobj)
        .field("Stuntcamposobjs", &wing::Stuntcamposobjs)
        .field("Checkcrashobjs", &wing::Checkcrashobjs)
        .field("Ragdolls", &wing::Ragdolls)
        .field("Speed", &wing::Speed).range(0, 1e5)
        .field("Assignspeed", &wing::Assignspeed).range(0, 1e5)
        .field("Boostervalue", &wing::Boostervalue)
        .field("Boosterincrementvalue", &wing::Boosterincrementvalue).range(0, 1e5)
        .field("Boostertime", &wing::Boostertime)
        .field("Stunticontimevalue", &wing::Stunticontimevalue).range(0, 3600)
        .field("Stunticontime", &wing::Stunticontime)
        .field("Flycount", &wing::Flycount)
        .field("_Horizontal", &wing::_Horizontal)
        .field("_Vertical", &wing::_Vertical)
        .field("Addrot", &wing::Addrot)
        .field("_Direction", &wing::_Direction)
        .field("Initialroty", &wing::Initialroty)
        .field("diff", &wing::diff)
        .field("val", &wing::val)
        .field("Isjoystickcontrol", &wing::Isjoystickcontrol)
        .field("Isstartnow", &wing::Isstartnow)
        .field("Isground", &wing::Isground)
        .field("Isstop", &wing::Isstop)
        .field("Isstuntnow", &wing::Isstuntnow)
        .field("Isbooster", &wing::Isbooster)
        .field("Iscontinuenow", &wing::Iscontinuenow)
        .field("_Stuntcampos", &wing::_Stuntcampos)
        .field("Flyraycount", &wing::Flyraycount)
        .method("Applyforce", &wing::Applyforce)
        .method("Resetall", &wing::Resetall)
        .method("Disablewings", &wing::Disablewings)
        .method("Ragdollstatus", &wing::Ragdollstatus)
        .method("Setdirectionobj", &wing::Setdirectionobj)
        .method("Makeidlenow", &wing::Makeidlenow)
        .method("Makecamstable", &wing::Makecamstable)
        .method("Makecontinuenow", &wing::Makecontinuenow)
        .method("Jump", &wing::Jump)
        .method("Enablerigidbody", &wing::Enablerigidbody)
        .method("Groundposition", &wing::Groundposition)
        .method("Checkgroundhit", &wing::Checkgroundhit)
        .method("Enableboosternow", &wing::Enableboosternow)
        .method("Makeboosterfalse", &wing::Makeboosterfalse)
        .method("Stuntnow", &wing::Stuntnow)
        .method("Finishedstunt", &wing::Finishedstunt)
        .method("Enableparachutenow", &wing::Enableparachutenow)
        .method("Disableparachute", &wing::Disableparachute)
        .method("Crashnow", &wing::Crashnow)
        .method("Disablecrashobjs", &wing::Disablecrashobjs)
        .method("Enablecrashobjs", &wing::Enablecrashobjs)
        .method("Savepointreset", &wing::Savepointreset)
        .method("Startnow", &wing::Startnow);
}

}  // namespace ws
