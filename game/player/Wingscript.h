#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace ws {

class TypeRegistry;

class Object;
class RigidBody;
class Virtualjoystick;

// Flexes a wing part and a tail part from the steering pad every frame and
// pushes a body forward and sideways.
class Wingscript : public Component {
public:
    // Its fields and methods for content and calls by name (in its .cpp).
    static void registerType(TypeRegistry& registry);
    Ref<Object> Wingobj;  // rolls with the horizontal reading
    Ref<Object> Tailobj;  // pitches with the vertical reading
    Ref<Virtualjoystick> _virtualjoystick;
    Ref<RigidBody> _thisobj;
    // The names are crossed: each holds the other axis' reading.
    float _Verticalvalue = 0.0f;
    float _Horizontalvalue = 0.0f;
    Vec3 Rot1{0.0f};
    Vec3 Rot2{0.0f};

    void onUpdate() override;
};

}  // namespace ws
