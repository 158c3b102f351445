// The autopilot on the Flighttest scene, installed by --autopilot through the
// game's set-up as `wingsuit --headless --autopilot` runs it.
#include <filesystem>

#include "app/GameSetup.h"
#include "autopilot/Autopilot.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/level/UIcontrol.h"
#include "tests/support/ClassValues.h"
#include "tests/support/GameRun.h"

#include <gtest/gtest.h>

namespace ws::test {
namespace {

class AutopilotScene : public ::testing::Test {
protected:
    AutopilotScene() : folder_("autopilot-scene") { resetClassValues(); }
    ~AutopilotScene() override { engine.reset(); }

    void start(Options o) {
        o = headlessRun(folder_, o);
        o.autopilot = true;
        engine = makeGame(o);
        ASSERT_TRUE(engine);
        ASSERT_TRUE(engine->services().get<Autopilot>());
        ASSERT_TRUE(loadFirstScene(*engine, o));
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
    TempFolder folder_;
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
