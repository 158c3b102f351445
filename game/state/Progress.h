#pragma once
#include <string>
#include <string_view>

namespace ws {

class Engine;
class PrefStore;

// Access to the stored progress from game code, and the format of the unlock string.
class Progress {
public:
    // The run's progress store; a run without one gets an in-memory store, so
    // nothing the game does is ever lost within the run.
    static PrefStore& store(Engine& engine);

    static constexpr int kCharacterCount = 5;
    // `cash` + `amount`, kept within 0 and the largest int: stored cash never wraps.
    static int addedCash(int cash, int amount);
    // 1 if character `index` is unlocked in `unlocks`. A position past the end of a
    // short string, or holding anything but '0' or '1', reads as locked.
    static int unlockedAt(std::string_view unlocks, int index);
    // `unlocks` padded to five with '0', with position `index` set to '1'.
    static std::string withUnlocked(std::string unlocks, int index);
};

}  // namespace ws
