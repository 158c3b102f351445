// A level run recorded with --record and played back with --replay: the same state at
// every physics step at any frame rate, and the run ends where the recording does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "app/GameSetup.h"
#include "tests/support/ClassValues.h"
#include "tests/support/GameRun.h"

namespace ws {
namespace {

class ReplayTest : public ::testing::Test {
protected:

    Options options(const std::string& name) const {
        // Shared game values live for the process, as they do for the game's one run.
        test::resetClassValues();
        Options o;
        o.headless = true;
        o.dataDir = (dir / ("data-" + name)).string();  // each run from fresh progress
        o.contentDir = GameSetup::contentDir(Options{}).string();
        for (const auto& d : GameSetup::assetDirs(Options{})) o.assetDirs.push_back(d.string());
        o.trace = (dir / (name + ".jsonl")).string();
        return o;
    }

    // The trace's rows without the frame's clock.
    static std::vector<std::string> rows(const std::string& file) {
        std::vector<std::string> out;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) {
            nlohmann::json j = nlohmann::json::parse(line);
            j.erase("t");
            out.push_back(j.dump());
        }
        return out;
    }

    test::TempFolder folder{"replay"};
    const std::filesystem::path& dir = folder.path();
};

TEST_F(ReplayTest, ReplayAtAnyFrameRateGivesTheRecordedRunStepForStep) {
    const std::string replay = (dir / "level3.replay").string();
    Options rec = options("recorded");
    rec.level = 3;
    rec.autopilot = true;  // steers, boosts and opens the canopy through the player's controls
    rec.seconds = 20;
    rec.record = replay;
    ASSERT_EQ(App(rec).run(), 0);
    ASSERT_TRUE(std::filesystem::exists(replay));
    EXPECT_FALSE(std::filesystem::exists(replay + ".tmp"));
    const std::vector<std::string> recorded = rows(*rec.trace);
    ASSERT_GT(recorded.size(), 900u);

    for (int fps : {30, 60, 144}) {
        SCOPED_TRACE(fps);
        Options play = options("fps" + std::to_string(fps));
        play.replay = replay;
        play.fps = fps;
        ASSERT_EQ(App(play).run(), 0);  // no --seconds: it ends with the replay
        const std::vector<std::string> played = rows(*play.trace);
        ASSERT_EQ(played.size(), recorded.size());
        for (size_t i = 0; i < played.size(); ++i) ASSERT_EQ(played[i], recorded[i]) << "step row " << i;
    }

    // Without the recorded input the level flies differently: the replay is what steers.
    Options idle = options("idle");
    idle.level = 3;
    idle.seconds = 20;
    ASSERT_EQ(App(idle).run(), 0);
    EXPECT_NE(rows(*idle.trace), recorded);
}

TEST_F(ReplayTest, AReplayOfAnotherLevelOrABadFileIsRefusedNamingIt) {
    const std::string replay = (dir / "l1.replay").string();
    std::ofstream(replay) << R"({"format":"wingsuit-replay","version":1,"level":1,"suit":1,"seed":1,"screen":[1280,720]})"
                          << "\n{\"end\":3}\n";
    Options o = options("other");
    o.replay = replay;
    o.level = 2;
    testing::internal::CaptureStderr();
    EXPECT_EQ(App(o).run(), 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("is a run of level 1, not of --level 2"), std::string::npos);

    std::ofstream(replay, std::ios::trunc) << "{\"format\":\"wingsuit-replay\",\"version\":1}\n";
    o.level.reset();
    testing::internal::CaptureStderr();
    EXPECT_EQ(App(o).run(), 2);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("replay " + replay + ":1: missing \"level\""), std::string::npos) << err;
}

}  // namespace
}  // namespace ws
