#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace ws {

class TypeRegistry;

class Animator;
class Object;
class Skybox;

// The menu scene's backdrop: the camera flies the path of this object's
// children once per load while looking at Lookobj, the posing character flies
// to its mark, and the sky turns. The menu pages move the character between its
// two marks through Obj.
class Menucamfollow : public Component {
public:
    // Its fields and methods for content and calls by name (in its .cpp).
    static void registerType(TypeRegistry& registry);
    inline static Ref<Menucamfollow> Obj;

    Ref<Object> Camobj;
    Ref<Object> Lookobj;
    // The character's mark in the main view and in the character-page view.
    Ref<Object> _playerpos;
    Ref<Object> _Upgradepos;
    // World positions of this object's children, filled before the first frame.
    std::vector<Vec3> Path;
    // Its object is the character that moves.
    Ref<Animator> _charanim;

    void onCreate() override;
    void onStart() override;
    void onLateUpdate() override;

    // Move the character to the character-page mark / back to the main mark.
    void Moveupgradepos();
    void Movenormalpos();
    // Sets the character's "Flynow" trigger.
    void Flynow();

    // Timings chosen at set-up: the camera's path flight and the character's move.
    float cameraPathTime() const { return camTime; }
    float characterMoveTime() const { return charTime; }

private:
    void moveCharacterTo(Object& mark);

    float camTime = 3.0f;
    float charTime = 3.0f;
    Ref<Skybox> sky;
};

}  // namespace ws
