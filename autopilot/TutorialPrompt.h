#pragma once
#include <optional>

namespace ws {

class Engine;
class Object;

// The control the tutorial of levels 1 and 2 is waiting for, read from its
// state: the joystick once its hint is up (level 1, step 0), the booster button
// once it is unlocked (level 1, step 1), the stunt button once it is unlocked
// (level 2, step 1). The game stands frozen until that control is used.
struct TutorialPrompt {
    const Object* control = nullptr;
    const char* what = "";

    // None when the level has no tutorial or it waits for nothing now.
    static std::optional<TutorialPrompt> pending();
};

}  // namespace ws
