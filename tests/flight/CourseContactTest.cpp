// What the player's crash detectors meet on a stick-at-rest run of the course,
// under the collision matrix the crash rules set (layer 8 never meets layer 8):
// every course volume on the glide line, and nothing a crash rule would end the
// run on, landing on the meadow and the ramp throw included.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/player/wing.h"
#include "tests/flight/FlightCourse.h"

namespace ws::test {
namespace {

class DetectorWitness : public Component {
public:
    std::vector<Object*> touched;
    void onTriggerEnter(const TriggerContact& contact) override { touched.push_back(contact.other); }
};

bool courseTag(const Object& o) {
    return o.compareTag("Checkpoint") || o.compareTag("Stunts") || o.compareTag("Savepoint") ||
           o.compareTag("Finishpoint");
}

TEST_F(FlightCourse, TheDetectorsMeetEveryCourseVolumeOnTheGlideLineAndNothingElse) {
    TypeRegistry::instance().add<DetectorWitness>("DetectorWitness");
    start();
    PhysicsSystem::of(*engine).ignoreLayerCollision(8, 8);
    std::vector<DetectorWitness*> witnesses;
    for (const Ref<Object>& detector : player().Checkcrashobjs) {
        EXPECT_EQ(detector->layer(), 8);
        witnesses.push_back(detector->addComponent<DetectorWitness>());
    }
    ASSERT_EQ(witnesses.size(), 2u);
    runToLaunch();
    // Through the glide, the landing, the slide, the ramp throw and past the finish.
    ASSERT_TRUE(runWhileNot([&] { return logged("Col Finish"); }, 70));
    runFor(3);

    std::set<std::string> met;
    for (DetectorWitness* w : witnesses) {
        for (Object* o : w->touched) {
            EXPECT_TRUE(courseTag(*o)) << o->name() << " (tag " << o->tag() << ") would be a crash";
            met.insert(o->name());
        }
    }
    for (Transform* child : find("Course").transform().children())
        EXPECT_TRUE(met.count(child->object().name())) << child->object().name() << " is off the glide line";
}

}  // namespace
}  // namespace ws::test
