/*
 * Moves the level camera through an intro, a chase and a stunt glide, with flags on this object
 * and on the wing choosing which callback acts. During the intro a tween carries the camera while
 * onLateUpdate aims it; afterwards onPhysicsStep chases, and onLateUpdate takes over while
 * Isstuntnow is set. Position changes go through approach and turns through look, except where a
 * view sets the position outright. Getnow has to find the wing first, because the update code uses
 * _wing without a test.
 */
#include "game/camera/Camfollow.h"

#include <algorithm>
#include <stdexcept>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "game/player/wing.h"
#include "game/state/LevelValues.h"
#include "game/tween/Tween.h"

namespace ws {

namespace {

constexpr float kIntroSeconds = 4.0f;
// Turn rates are shares of the remaining turn per second: 5 at a step of 0.02 s turns a tenth of
// the way.
constexpr float kGroundTurnRate = 5.0f;
constexpr float kCrashTurnRate = 15.0f;
// Added in world axes, so the crash view does not swing round with the body.
const Vec3 kCrashOffset{0.0f, 5.0f, 5.0f};

}  // namespace

// Covers the share stiffness * dt of the gap, so the move slows as it closes in. Stiffness 5 at
// 0.02 s covers 10 percent; the clamp makes a long step land on the target instead of passing it.
void Camfollow::approach(const Vec3& target, float stiffness, float dt) {
    const Vec3 p = transform().position();
    transform().setPosition(p + (target - p) * std::clamp(stiffness * dt, 0.0f, 1.0f));
}

// Newdir holds the angles of the wanted rotation, not of the partly turned camera.
void Camfollow::look(const Vec3& direction, float fraction) {
    rot = direction;
    const Quat r = math::lookRotation(direction);
    Newdir = math::toEuler(r);
    transform().setRotation(math::interpolate(transform().rotation(), r, fraction));
}

void Camfollow::turnToward(const Vec3& target, float rate, float dt) {
    look(target - transform().position(), rate * dt);
}

void Camfollow::face(const Vec3& target) { look(target - transform().position(), 1.0f); }

void Camfollow::Getnow() {
    // With no wing yet, the references keep what they had.
    if (!wing::obj) return;
    _wing = wing::obj;
    Playerobj = &_wing->object();
    Headpos = _wing->Headpospobj;
    // The link runs both ways: Flighteffects finds its Camera through this Camobj.
    _wing->Camobj = &object();
    _wing->_camfollow = this;
}

void Camfollow::onStart() {
    Getnow();
    // Campos is also a registered field, so values set from content are dropped before the points
    // are read.
    Campos.clear();
    const Transform& points = Introcamset->transform();
    for (int i = 0; i < points.childCount(); ++i) Campos.push_back(points.child(i)->position());
    // Checked before Campos[0] is read below.
    if (Campos.empty()) throw std::runtime_error("Introcamset has no intro points");
    transform().setPosition(Campos[0]);
    // A recorded save pose means a respawn reload: no intro, follow at once.
    if (glm::dot(LevelValues::Savepos, LevelValues::Savepos) < 1e-10f) {
        // Reached when Savepos is shorter than 1e-5, its squared length being compared with 1e-10.
        Isintro = true;
        Tween::path(object(), Campos, {.duration = kIntroSeconds, .ease = Ease::Linear});
        // Called by its registered name when the linear path flight ends, as both use the same
        // duration.
        invoke("Makestuntnow", kIntroSeconds);
    }
    Isfollow = true;
}

void Camfollow::Makestuntnow() {
    // The intro state stays on until the flight controller declares the camera stable.
    Isintro = true;
    Animator& anim = *_wing->_charanim;
    if (!anim.getBool("Jump")) anim.setBool("Jump", true);
}

void Camfollow::onPhysicsStep() {
    // A stunt is left to onLateUpdate, so the two callbacks never both move the camera.
    if (Isintro || !Isfollow || _wing->Isstuntnow) return;
    const float dt = engine().time().deltaTime();
    // On the ground the camera stays where it is and only turns; this comes before the crash and
    // view cases.
    if (_wing->Isground) {
        turnToward(Playerobj->transform().position(), kGroundTurnRate, dt);
        return;
    }
    if (_wing->Isstop && Camviewvalue == 1) {
        const Vec3 pelvis = _wing->_pelvisobj->transform().position();
        // Moving first lets the turn below aim from the new position. The stiffness is whatever
        // val had reached before the stop.
        approach(pelvis + kCrashOffset, val, dt);
        turnToward(pelvis, kCrashTurnRate, dt);
        return;
    }
    if (Camviewvalue == 2) {
        Camviewsecond();
    } else if (Camviewvalue == 1) {
        Camviewone();
    }
}

void Camfollow::Camviewone() {
    const float dt = engine().time().deltaTime();
    // The ramp only climbs: after a stunt it restarts from 1.
    if (_wing->Isbooster) {
        // From 1, the plain ramp needs about 4.1 s to reach 30 (29 / 7), the boosted one 7 s to
        // reach 15. A val already above 15 is kept while boosting.
        if (val < 15.0f) val += 2.0f * dt;
    } else if (val < 30.0f) {
        val += 7.0f * dt;
    }
    const Vec3 d = _wing->_lookobj->transform().position() - transform().position();
    const Vec3 anchor = _wing->_camobj->transform().position();
    Playercamzval = wing::_camdownvalue == 2.5f ? 1.0f : 2.5f;
    if (_wing->Assignspeed > 5000.0f) {
        Transform& offset = Playercamobj->transform();
        Vec3 local = offset.localPosition();
        // Slides forward one unit per second. When the limit drops from 2.5 to 1, the clamp pulls
        // a larger z back at once.
        local.z = std::clamp(local.z + dt, -5.0f, Playercamzval);
        offset.setLocalPosition(local);
    }
    approach(anchor, val, dt);
    // Looks along the direction measured before the move.
    look(d, wing::_camdownvalue * dt);
}

void Camfollow::Camviewsecond() {
    // The rotation comes from being a child of the anchor in this view.
    transform().setPosition(_wing->_fpscamview->transform().position());
}

void Camfollow::onLateUpdate() {
    if (!Isfollow) return;
    if (Isintro) {
        face(Headpos->transform().position());
        return;
    }
    // In view 2 neither callback sets the position during a stunt.
    if (!_wing->Isstuntnow || Camviewvalue != 1) return;
    Newval = _wing->Boostervalue == 1.0f ? 1.5f : 3.0f;
    approach(_wing->_Stuntcampos, Newval, engine().time().deltaTime());
    // The chase after the stunt starts soft again and ramps up in Camviewone.
    val = 1.0f;
    face(_wing->_pelvisobj->transform().position());
}

// The strings are what content and invoke use, so "Makestuntnow" has to match the name given in
// onStart.
void Camfollow::registerType(TypeRegistry& registry) {
    registry.add<Camfollow>("Camfollow")
        .field("Playerobj", &Camfollow::Playerobj)
        .field("Introcamset", &Camfollow::Introcamset)
        .field("Playercamobj", &Camfollow::Playercamobj)
        .field("Headpos", &Camfollow::Headpos)
        .field("_wing", &Camfollow::_wing)
        .field("Isintro", &Camfollow::Isintro)
        .field("Isfollow", &Camfollow::Isfollow)
        .field("Campos", &Camfollow::Campos)
        .field("Camviewvalue", &Camfollow::Camviewvalue)
        .field("val", &Camfollow::val)
        .field("Newval", &Camfollow::Newval)
        .method("Getnow", &Camfollow::Getnow)
        .method("Makestuntnow", &Camfollow::Makestuntnow)
        .method("Camviewone", &Camfollow::Camviewone)
        .method("Camviewsecond", &Camfollow::Camviewsecond);
}

}  // namespace ws
