#pragma once
#include <string>

namespace ws {

class Engine;

// Starting a level from outside a level: the menu's play action, a plain level
// list, or the command line.
class LevelStart {
public:
    // Prepares the store and the survivors (ad facade, quit dialog) as the boot does,
    // keeps the screen awake, picks level and suit as the character
    // page's play action would, and asks for the level's scene. False, with the reason
    // in `error`, for a level outside 1..kLevelCount or one whose scene does not exist.
    static bool fromCommandLine(Engine& engine, int level, int suit, std::string& error);
};

}  // namespace ws
