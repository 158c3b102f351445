/*
 * Each frame turns the steering pad's two readings into a roll of one part and a pitch of another,
 * then drives a rigid body. The readings travel crosswise: the horizontal one sits in
 * _Verticalvalue, the vertical one in _Horizontalvalue.
 */
#include "game/player/Wingscript.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/RigidBody.h"
#include "game/player/Virtualjoystick.h"
#include "game/player/wing.h"

namespace ws {

void Wingscript::onUpdate() {
    const float dt = engine().time().deltaTime();
    _Verticalvalue = _virtualjoystick->Horizontal();
    _Horizontalvalue = _virtualjoystick->Vertical();

    // Only z is replaced, so the part keeps its other angles; a reading of 0.5 gives 5 degrees.
    Rot1 = Wingobj->transform().eulerAngles();
    Rot1.z = _Verticalvalue * 10;
    Wingobj->transform().setEulerAngles(Rot1);

    Rot2 = Tailobj->transform().eulerAngles();
    Rot2.x = _Horizontalvalue * 10;
    Tailobj->transform().setEulerAngles(Rot2);

    // Overwrites the whole velocity, so sideways speed from earlier pushes does not build up.
    _thisobj->setVelocity(transform().forward() * 100.0f * dt);
    // The sideways push follows the vertical reading.
    _thisobj->addForce(transform().right() * _Horizontalvalue * 500.0f * dt);
}

void Wingscript::registerType(TypeRegistry& registry) {
    registry.add<Wingscript>("Wingscript")
        .field("Wingobj", &Wingscript::Wingobj)
        .field("Tailobj", &Wingscript::Tailobj)
        .field("_virtualjoystick", &Wingscript::_virtualjoystick)
        .field("_thisobj", &Wingscript::_thisobj)
        .field("_Verticalvalue", &Wingscript::_Verticalvalue)
        .field("_Horizontalvalue", &Wingscript::_Horizontalvalue)
        .field("Rot1", &Wingscript::Rot1)
        .field("Rot2", &Wingscript::Rot2);
}

}  // namespace ws
