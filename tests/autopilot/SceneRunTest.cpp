// The autopilot on the Flighttest scene, installed by --autopilot through the
// game's set-up as `wingsuit --headless --autopilot` runs it.
#include <filesystem>
#include <random>

#include "app/GameSetup.h"
#include "autopilot/Autopilot.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/level/UIcontrol.h"
#include "tests/support/ClassValues.h"

#include <gtest/gtest.h>

namespace ws::test {
namespace {

class AutopilotScene : public ::testing::Test {
protected:
    AutopilotScene() {
        std::random_device rd;
        dir_ = std::filesystem::temp_directory_path() / ("ws-autopilot-scene-" + std::to_string(rd()));
        resetClassValues();
    }
    ~AutopilotScene() override {
        engine.reset();
        std::filesystem::remove_all(dir_);
    }

    void start(Options o) {
        o.headless = true;
        o.autopilot = true;
        o.dataDir = (dir_ / "data").string();
        std::string error;
        engine = GameSetup::makeEngine(o, error);
        ASSERT_TRUE(engine) << error;
        ASSERT_TRUE(engine->services().get<Autopilot>());
        ASSERT_TRUE(GameSetup::loadFirstScene(*engine, o));
    }
    // Runs as the headless loop does, until the autopilot ends the run.
    void runToQuit(double seconds) {
        while (!engine->quitRequested() && engine->time().unscaledTime() < seconds)
            engine->frame(GameSetup::kHeadlessFrame);
    }
    bool completeShown() const { return UIcontrol::obj && UIcontrol::obj->Levelcompleteset->activeSelf(); }

    std::unique_ptr<Engine> engine;
    LogCapture log;

private:
    std::filesystem::path dir_;
};

TEST_F(AutopilotScene, FlightTestCourseTakesEveryRingAndCompletes) {
    Options o;
    o.scene = "Flighttest";
    start(o);
    runToQuit(200);
    EXPECT_TRUE(engine->quitRequested()) << "the run should end a second after the result screen";
    EXPECT_TRUE(completeShown());
    // The intro runs its course first: the flight starts from the cliff top after the jump.
    EXPECT_TRUE(log.contains("Autopilot: flying from (0.0, 1000.0, 0.0) at 5."));
    for (int i = 1; i <= 6; ++i) {
        const std::string ring = "Ring" + std::to_string(i);
        EXPECT_TRUE(log.contains("Autopilot: took " + ring + " at")) << ring;
        EXPECT_FALSE(engine->findObject("Course/" + ring)->activeSelf()) << ring;
    }
    EXPECT_EQ(UIcontrol::Collectedcirclecount, 6);
}

}  // namespace
}  // namespace ws::test
