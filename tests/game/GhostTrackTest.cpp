/*
 * Checks the recorded flight shown as a ghost: how GhostTrack samples and interpolates poses, how
 * it is written to JSON and read back, and how BestRuns keeps one for the best run of a level. The
 * flights are made up, at a steady 50 m/s along z, so the position at a given time is simply 50
 * times that time. The last test covers the text for a time difference.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/level/Runrecorder.h"
#include "game/state/BestRuns.h"
#include "game/state/GhostTrack.h"
#include "tests/support/GameRun.h"

namespace ws {
namespace {

GhostTrack::Pose at(float z) { return {Vec3(0, 100, z), math::identity()}; }

// A straight flight at 50 m/s recorded at uneven frame times.
GhostTrack straightRun(float seconds) {
    GhostTrack g;
    g.suit = 3;
    float t = 0;
    for (int frame = 0; t <= seconds; ++frame) {
        // Position is linear in time, so interpolating between two frames gives the exact place
        // and the tests can use tight tolerances.
        g.record(t, at(50.0f * t));
        // Steps of 13, 31 and 31 ms in turn, so that frames do not keep falling on the sampling
        // times.
        t += frame % 3 == 0 ? 0.013f : 0.031f;
    }
    // Fixed whatever the length of the flight; the refusal test looks for these very numbers in
    // the written text.
    g.rings = {1.25f, 2.5f};
    g.time = seconds;
    return g;
}

TEST(GhostTrackTest, SamplesAtItsRateBetweenUnevenFramesAndInterpolates) {
    const GhostTrack g = straightRun(4.0f);
    ASSERT_GE(g.poses.size(), 40u);
    // Pose i belongs to the time i / kRate, not to the i-th frame, so no times need to be kept
    // with the poses.
    for (size_t i = 0; i < g.poses.size(); ++i)
        EXPECT_NEAR(g.poses[i].position.z, 50.0f * static_cast<float>(i) / GhostTrack::kRate, 1e-3f) << i;
    // 50 * 1.234 = 61.7, as a rule between two stored poses.
    EXPECT_NEAR(g.at(1.234f)->position.z, 61.7f, 1e-3f);
    EXPECT_NEAR(g.at(-1.0f)->position.z, 0.0f, 1e-4f);                      // before the launch: the first pose
    EXPECT_FLOAT_EQ(g.at(99.0f)->position.z, g.poses.back().position.z);  // after its end: the last
    EXPECT_FALSE(GhostTrack().at(1.0f));
}

TEST(GhostTrackTest, ReadsBackWhatItWrites) {
    GhostTrack g = straightRun(2.0f);
    // The other poses have no rotation, so without this one a lost or reordered rotation would go
    // unnoticed.
    g.poses[5].rotation = math::fromEuler(Vec3(10, 20, 30));
    std::string problem;
    // Starts out true to show that fromJson clears it on success.
    bool newer = true;
    auto back = GhostTrack::fromJson(g.toJson(4), 4, problem, newer);
    ASSERT_TRUE(back) << problem;
    EXPECT_FALSE(newer);
    EXPECT_EQ(back->suit, 3);
    EXPECT_FLOAT_EQ(back->time, 2.0f);
    ASSERT_EQ(back->rings.size(), 2u);
    EXPECT_FLOAT_EQ(back->rings[1], 2.5f);
    ASSERT_EQ(back->poses.size(), g.poses.size());
    // Writing may round a position; up to 6 mm is accepted.
    EXPECT_NEAR(back->poses[7].position.z, g.poses[7].position.z, 0.006f);
    // For unit quaternions the dot product is 1 when both are the same rotation.
    EXPECT_NEAR(glm::dot(back->poses[5].rotation, g.poses[5].rotation), 1.0f, 1e-3f);
}

TEST(GhostTrackTest, RefusesAForeignOldNewerOrDamagedFileByName) {
    const std::string good = straightRun(1.0f).toJson(2);
    // Damages one spot of a good file, so that each case fails for that reason alone. The check
    // inside catches a piece of text that the writer no longer produces.
    auto with = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        const size_t at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return s.replace(at, from.size(), to);
    };
    // says is only a part of the expected message. Entries and poses count from 0: in [2.5, 1.25]
    // it is entry 1 that breaks the rising order. The shortened pose has four numbers instead of
    // seven.
    const struct {
        std::string text;
        std::string says;
        bool newer;
    } cases[] = {
        {"{", "not JSON", false},
        {with("wingsuit-ghost", "wingsuit-replay"), "\"format\"", false},
        {with("\"version\":1", "\"version\":2"), "version 2 is newer than this game reads (up to 1)", true},
        {with("\"version\":1", "\"version\":0"), "version 0 is older", false},
        {with("\"level\":2", "\"level\":5"), "\"level\" must be 2", false},
        {with("\"suit\":3", "\"suit\":9"), "\"suit\"", false},
        {with("\"rings\":[1.25,2.5]", "\"rings\":[2.5,1.25]"), "\"rings\" entry 1", false},
        {with("\"track\":[[0.0,100.0,0.0,1.0,0.0,0.0,0.0]", "\"track\":[[0.0,100.0,0.0,1.0]"), "\"track\" pose 0",
         false},
        {with("\"track\":[[0.0,100.0,0.0,", "\"track\":[[1e9,100.0,0.0,"), "\"track\" pose 0", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 120));
        std::string problem;
        bool newer = false;
        EXPECT_FALSE(GhostTrack::fromJson(c.text, 2, problem, newer));
        EXPECT_NE(problem.find(c.says), std::string::npos) << problem;
        // Only a higher version sets newer, which lets a caller tell a file to be kept from a
        // damaged one.
        EXPECT_EQ(newer, c.newer);
    }
}

class GhostStoreTest : public ::testing::Test {
protected:
    test::TempFolder folder{"ghost"};
    const std::filesystem::path& dir = folder.path();
};

TEST_F(GhostStoreTest, TheGhostFollowsTheBestRunOnly) {
    // The suits, 3 for the fast flight and 5 for the slow one, tell which ghost is stored.
    const GhostTrack fast = straightRun(3.0f);
    GhostTrack slow = straightRun(5.0f);
    slow.suit = 5;
    {
        auto best = BestRuns::open(dir);
        // The time offered equals the time in the track; a ghost whose time differs from the best
        // is not shown.
        EXPECT_TRUE(best->offer(3, {5.0f, 2}, &slow));
        EXPECT_EQ(best->ghost(3)->suit, 5);
        EXPECT_FALSE(best->offer(3, {6.0f, 3}, &fast));  // slower: the ghost stays
        EXPECT_EQ(best->ghost(3)->suit, 5);
        EXPECT_TRUE(best->offer(3, {3.0f, 3}, &fast));
    }
    auto again = BestRuns::open(dir);
    auto ghost = again->ghost(3);
    ASSERT_TRUE(ghost);
    EXPECT_EQ(ghost->suit, 3);
    EXPECT_FLOAT_EQ(ghost->time, 3.0f);
    EXPECT_FALSE(again->ghost(4));
    EXPECT_FALSE(std::filesystem::exists(again->ghostPath(3).string() + ".tmp"));

    // A new best without a track takes the old ghost with it.
    EXPECT_TRUE(again->offer(3, {2.0f, 3}));
    EXPECT_FALSE(std::filesystem::exists(again->ghostPath(3)));
    EXPECT_FALSE(again->ghost(3));
}

TEST_F(GhostStoreTest, AGhostOfAnotherRunIsNotShownAndADamagedOneIsMovedAside) {
    auto best = BestRuns::open(dir);
    GhostTrack g = straightRun(3.0f);
    ASSERT_TRUE(best->offer(2, {3.0f, 3}, &g));
    const auto file = best->ghostPath(2);

    // Left by a run killed between the ghost and its best.
    g.time = 7.5f;
    // The file now says 7.5 s while the best is 3.0 s. It is well formed, so only that difference
    // gives it away.
    std::ofstream(file) << g.toJson(2);
    EXPECT_FALSE(best->ghost(2));
    EXPECT_TRUE(std::filesystem::exists(file));  // not damaged: left alone

    // Cut off in the middle of a key, so it does not parse as JSON.
    std::ofstream(file, std::ios::trunc) << "{\"format\": \"wingsuit-ghost\", \"version\": 1, \"lev";
    EXPECT_FALSE(best->ghost(2));
    // Asking for the ghost is what moves the damaged file, so the level's path is free again
    // afterwards.
    EXPECT_FALSE(std::filesystem::exists(file));
    int aside = 0;
    for (const auto& f : std::filesystem::directory_iterator(file.parent_path()))
        aside += f.path().filename().string().rfind("level2.json.corrupt-", 0) == 0 ? 1 : 0;
    EXPECT_EQ(aside, 1);
}

TEST(SplitTextTest, SaysAheadOrBehindInTenths) {
    const struct {
        float delta;
        const char* text;
    } cases[] = {
        {-1.44f, "\u22121.4 s"}, {0.8f, "+0.8 s"}, {0.04f, "\u00b10.0 s"}, {-0.05f, "\u22120.1 s"}, {12.36f, "+12.4 s"},
    };
    // The sign comes from the value after rounding to tenths: 0.04 becomes 0.0 and gets the
    // plus-minus sign, while -0.05 rounds away from zero to 0.1 and keeps its minus.
    for (const auto& c : cases) EXPECT_EQ(Runrecorder::splitText(c.delta), c.text) << c.delta;
}

}  // namespace
}  // namespace ws
