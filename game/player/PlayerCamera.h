#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ws {

class Object;

// The part of the level's follow camera the player's components switch: intro,
// chase and view. The camera's Camfollow is the one; the player knows it only
// through this, so the player sits below the camera.
class PlayerCamera : public Component {
public:
    // Offset object; the chase step, the view switch, the crash and the respawn set its local position.
    Ref<Object> Playercamobj;
    bool Isintro = false;
    bool Isfollow = false;
    // 1 chase view, 2 first-person view.
    int Camviewvalue = 1;
};

}  // namespace ws
