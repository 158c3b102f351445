// A whole stick-at-rest run of the course under the real course rules: the
// crash detectors collect every ring, open the stunt windows and record the
// save pose on the glide line, the meadow landing and the ramp throw are no
// crash, and the finish opens the parachute and then the level-complete screen.
#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "game/level/UIcontrol.h"
#include "game/player/wing.h"
#include "tests/flight/FlightCourse.h"

namespace ws::test {
namespace {

TEST_F(FlightCourse, AStickAtRestRunCollectsTheCourseAndCompletesWithoutACrash) {
    start();
    frame();
    // The landing ground shares the detectors' layer, which never meets itself;
    // the hull and the probes meet it.
    EXPECT_FALSE(PhysicsSystem::of(*engine).layersCollide(8, 8));
    for (const Ref<Object>& detector : player().Checkcrashobjs) EXPECT_EQ(detector->layer(), 8);
    for (const char* probe : {"Capsule", "Groundcheck", "Rampcheck"})
        EXPECT_EQ(player().object().findChild(probe)->layer(), 9) << probe;
    EXPECT_EQ(find("Ground").layer(), 8);
    EXPECT_EQ(find("Ramp").layer(), 8);

    runToLaunch();
    Object& complete = find("Canvas/Levelcompleteset");
    bool finished = false;
    while (now() < 80 && !complete.activeSelf()) {
        frame();
        ASSERT_FALSE(player().Isstop) << "crashed at " << now() << " s";
        if (!finished && logged("Col Finish")) {
            finished = true;
            EXPECT_EQ(player().Flycount, 0);  // the finish opens the parachute
        }
    }
    ASSERT_TRUE(complete.activeSelf()) << "no level-complete screen";
    EXPECT_TRUE(finished);
    EXPECT_FALSE(find("Canvas/Levelfailset").activeSelf());
    EXPECT_TRUE(body().isKinematic());

    int rings = 0;
    for (Transform* child : find("Course").transform().children()) {
        Object& o = child->object();
        if (o.compareTag("Checkpoint")) ++rings;
        if (o.compareTag("Checkpoint") || o.compareTag("Stunts")) {
            EXPECT_FALSE(o.activeSelf()) << o.name() << " missed";
        }
    }
    EXPECT_EQ(UIcontrol::Collectedcirclecount, rings);
    EXPECT_LT(glm::distance(UIcontrol::Savepos, find("Course/Savepoint1").transform().position()), 2.0f);
}

}  // namespace
}  // namespace ws::test
