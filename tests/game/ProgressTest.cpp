/*
 * Checks how level unlocks are read from and written to a string holding one character per
 * position, how an engine without a preference store gets one, and how level scenes are named. The
 * two table suites pass each row straight to static functions of Progress, so they run without an
 * engine. The read rows and the write rows use the same layout, five positions of '0' or '1'.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/prefs/PrefStore.h"
#include "game/state/Progress.h"
#include "game/state/SceneNames.h"

namespace ws {
namespace {

struct UnlockRead {
    const char* stored;
    int index;
    int expected;
};

class UnlockReadTest : public ::testing::TestWithParam<UnlockRead> {};

TEST_P(UnlockReadTest, ReadsOnePositionAsADigit) {
    EXPECT_EQ(Progress::unlockedAt(GetParam().stored, GetParam().index), GetParam().expected);
}

// The indexes -1 and 5 lie just outside a five-character string and must give 0 instead of reading
// out of range.
INSTANTIATE_TEST_SUITE_P(Strings, UnlockReadTest,
                         ::testing::Values(UnlockRead{"10000", 0, 1}, UnlockRead{"10000", 1, 0},
                                           UnlockRead{"10010", 3, 1}, UnlockRead{"11111", 4, 1},
                                           UnlockRead{"1", 0, 1},      // short: present positions read as stored
                                           UnlockRead{"1", 3, 0},      // missing positions are locked
                                           UnlockRead{"", 0, 0},
                                           UnlockRead{"1x1a1", 1, 0},  // anything but '0'/'1' is locked
                                           UnlockRead{"1x1a1", 2, 1}, UnlockRead{"10000", -1, 0},
                                           UnlockRead{"10000", 5, 0}));

struct UnlockWrite {
    const char* stored;
    int index;
    const char* expected;
};

class UnlockWriteTest : public ::testing::TestWithParam<UnlockWrite> {};

TEST_P(UnlockWriteTest, SetsOnePositionAndLeavesTheOthers) {
    EXPECT_EQ(Progress::withUnlocked(GetParam().stored, GetParam().index), GetParam().expected);
}

// Unlocking twice changes nothing, as the second row shows. In the padded row "1" first becomes
// "10000", and then position 2 is set.
INSTANTIATE_TEST_SUITE_P(Strings, UnlockWriteTest,
                         ::testing::Values(UnlockWrite{"10000", 3, "10010"}, UnlockWrite{"10010", 3, "10010"},
                                           UnlockWrite{"1", 2, "10100"},  // padded to five first
                                           UnlockWrite{"", 0, "10000"},
                                           UnlockWrite{"1x000", 4, "1x001"}));  // other positions untouched

TEST(Progress, ARunWithoutAStoreGetsAnInMemoryOne) {
    Engine e(EngineConfig{});
    PrefStore& s = Progress::store(e);
    s.setInt("k", 3);
    // The same address must come back, since a new store on every call would lose the value just
    // set.
    EXPECT_EQ(&Progress::store(e), &s);
    EXPECT_EQ(Progress::store(e).getInt("k"), 3);
}

TEST(SceneNames, LevelScenesAreNamedByNumber) {
    EXPECT_EQ(scenes::levelScene(3), "Level3_1");
    EXPECT_EQ(scenes::levelScene(15), "Level15_1");
}

}  // namespace
}  // namespace ws
