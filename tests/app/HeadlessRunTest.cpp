// A headless run of the real level 3 as the command line starts it: --frames ends
// it, --frame-stats reports, and the trace gives every physics step its own number
// and game time beside the frame's clock.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "app/GameSetup.h"
#include "tests/support/ClassValues.h"

namespace ws {
namespace {

class HeadlessRunTest : public ::testing::Test {
protected:
    HeadlessRunTest() {
        std::random_device rd;
        dir = std::filesystem::temp_directory_path() / ("ws-headless-" + std::to_string(rd()));
        std::filesystem::create_directories(dir);
        test::resetClassValues();
    }
    ~HeadlessRunTest() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(HeadlessRunTest, FramesEndTheRunFrameStatsReportAndTraceRowsCarryTheStepClock) {
    Options o;
    o.headless = true;
    o.level = 3;
    o.dataDir = (dir / "data").string();
    // The content of the source tree, as the game finds it beside its build.
    o.contentDir = GameSetup::contentDir(Options{}).string();
    for (const auto& d : GameSetup::assetDirs(Options{})) o.assetDirs.push_back(d.string());
    o.trace = (dir / "trace.jsonl").string();
    o.frames = 90;
    o.frameStats = true;
    o.seconds = 5;  // a guard: the run must end at its 90 frames, long before
    testing::internal::CaptureStdout();
    EXPECT_EQ(App(o).run(), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("frames 90 headless: median "), std::string::npos) << out;

    std::vector<nlohmann::json> rows;
    std::ifstream in(*o.trace);
    for (std::string line; std::getline(in, line);) rows.push_back(nlohmann::json::parse(line));
    // 90 frames of 1/60 s run 75 steps of 0.02 s.
    ASSERT_EQ(rows.size(), 75u);
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i]["step"].get<long long>(), static_cast<long long>(i + 1));
        EXPECT_NEAR(rows[i]["stepTime"].get<double>(), 0.02 * static_cast<double>(i + 1), 1e-6);
    }
    // The frame's clock is not the step's: steps of one frame share `t`, and a frame
    // without a step leaves a gap of two frames.
    EXPECT_NEAR(rows.back()["t"].get<double>(), 1.5, 1e-4);
}

}  // namespace
}  // namespace ws
