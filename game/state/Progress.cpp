/*
 * Adds cash within limits, finds or creates the run's progress store, and reads and edits the
 * unlock string, one character per position.
 */
#include "game/state/Progress.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/prefs/PrefStore.h"

namespace ws {

int Progress::addedCash(int cash, int amount) {
    // Summed in long long because an int sum could overflow before the clamp: 2147483600 + 100
    // gives 2147483647, and 50 - 80 gives 0.
    const long long sum = static_cast<long long>(cash) + amount;
    return static_cast<int>(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max()));
}

PrefStore& Progress::store(Engine& engine) {
    if (PrefStore* s = engine.services().get<PrefStore>()) return *s;
    // Registered as the engine's service, so later calls share it.
    return *engine.services().add<PrefStore>(std::shared_ptr<PrefStore>(PrefStore::inMemory()));
}

int Progress::unlockedAt(std::string_view unlocks, int index) {
    if (index < 0 || static_cast<size_t>(index) >= unlocks.size()) return 0;
    return unlocks[static_cast<size_t>(index)] == '1' ? 1 : 0;
}

std::string Progress::withUnlocked(std::string unlocks, int index) {
    // Only short strings are padded: "1" with index 2 becomes "10100".
    if (unlocks.size() < static_cast<size_t>(kCharacterCount)) unlocks.resize(kCharacterCount, '0');
    if (index >= 0 && static_cast<size_t>(index) < unlocks.size()) unlocks[static_cast<size_t>(index)] = '1';
    return unlocks;
}

}  // namespace ws
