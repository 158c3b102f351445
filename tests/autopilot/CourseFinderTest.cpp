// The autopilot's per-frame course lookup must find what a fresh scan finds, in the same
// order, as rings are taken (hidden), objects come and go and scenes change.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "autopilot/CourseTarget.h"
#include "autopilot/HudClicks.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Button.h"

namespace ws {
namespace {

std::vector<std::string> names(const std::vector<CourseTarget>& targets) {
    std::vector<std::string> out;
    for (const CourseTarget& t : targets) out.push_back(t.object ? t.object->name() : "?");
    return out;
}

Object* tagged(Engine& e, const std::string& name, const std::string& tag) {
    Object* o = e.createObject(name);
    o->setTag(tag);
    return o;
}

TEST(CourseFinder, FindsWhatAFreshScanFinds) {
    Engine e(EngineConfig{});
    CourseTarget::Finder finder;
    auto same = [&](const std::vector<std::string>& expected) {
        EXPECT_EQ(names(finder.collect(e, true)), expected);
        EXPECT_EQ(names(CourseTarget::collect(e, true)), expected);
        EXPECT_EQ(names(finder.collect(e, false)), names(CourseTarget::collect(e, false)));
    };
    Object* r1 = tagged(e, "R1", "Checkpoint");
    tagged(e, "S1", "Stunts");
    tagged(e, "F", "Finishpoint");
    Object* r2 = tagged(e, "R2", "Checkpoint");
    e.createObject("Rock");
    same({"R1", "R2", "S1", "F"});
    r1->setActive(false);  // taken
    same({"R2", "S1", "F"});
    tagged(e, "R3", "Checkpoint");  // made during play
    same({"R2", "R3", "S1", "F"});
    e.destroy(r2);
    same({"R3", "S1", "F"});  // on its way out: gone already
    e.frame(0.02f);
    same({"R3", "S1", "F"});
    e.destroy(e.activeScene().find("Rock"));
    tagged(e, "R4", "Checkpoint");  // one gone and one made in the same frame
    e.frame(0.02f);
    same({"R3", "R4", "S1", "F"});
}

// The volume a target reports follows its trigger collider as colliders come and go.
TEST(CourseFinder, FollowsTheTargetsTriggerCollider) {
    Engine e(EngineConfig{});
    CourseTarget::Finder finder;
    Object* ring = tagged(e, "R", "Checkpoint");
    ring->transform().setPosition(Vec3(10, 20, 30));
    auto volume = [&](const std::vector<CourseTarget>& all) {
        EXPECT_EQ(all.size(), 1u);
        return all.empty() ? Vec4(0) : Vec4(all[0].centre, all[0].halfHeight);
    };
    auto same = [&] { EXPECT_EQ(volume(finder.collect(e, true)), volume(CourseTarget::collect(e, true))); };
    same();
    auto* solid = ring->addComponent<BoxCollider>();  // not a trigger: no volume
    same();
    auto* box = ring->addComponent<BoxCollider>();
    box->setTrigger(true);
    box->setSize(Vec3(8, 6, 2));
    box->setCenter(Vec3(0, 1, 0));
    same();
    EXPECT_EQ(volume(finder.collect(e, true)), Vec4(10, 21, 30, 3));
    e.destroy(box);
    e.frame(0.02f);
    same();
    e.destroy(solid);
    auto* wide = ring->addComponent<BoxCollider>();  // one gone, one come: as many as before
    wide->setTrigger(true);
    wide->setSize(Vec3(20, 10, 2));
    e.frame(0.02f);
    same();
    EXPECT_EQ(volume(finder.collect(e, true)), Vec4(10, 20, 30, 5));
}

// A volume worked out once is kept only while nothing it comes from changed: each
// change below, made while the object list stays the same, must show at once.
TEST(CourseFinder, VolumesFollowMovesScalesAndColliderChanges) {
    Engine e(EngineConfig{});
    CourseTarget::Finder finder;
    Object* rig = e.createObject("Rig");
    Object* ring = tagged(e, "R", "Checkpoint");
    ring->transform().setParent(&rig->transform());
    Object* marker = tagged(e, "S", "Stunts");
    auto* box = ring->addComponent<BoxCollider>();
    box->setTrigger(true);
    box->setSize(Vec3(8, 6, 2));
    auto* ball = marker->addComponent<SphereCollider>();
    ball->setTrigger(true);
    struct Volume {
        Vec3 centre;
        float halfHeight, halfWidth;
        bool operator==(const Volume&) const = default;
    };
    auto volumes = [](const std::vector<CourseTarget>& all) {
        std::vector<Volume> out;
        for (const CourseTarget& t : all) out.push_back({t.centre, t.halfHeight, t.halfWidth});
        return out;
    };
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"nothing", [] {}},
        {"the ring moved", [&] { ring->transform().setPosition(Vec3(1, 2, 3)); }},
        {"its parent moved", [&] { rig->transform().setPosition(Vec3(0, 50, 0)); }},
        {"its parent turned", [&] { rig->transform().setRotation(glm::angleAxis(1.0f, Vec3(0, 1, 0))); }},
        {"its parent scaled", [&] { rig->transform().setLocalScale(Vec3(2, 3, 2)); }},
        {"the box resized", [&] { box->setSize(Vec3(4, 10, 4)); }},
        {"the box's centre moved", [&] { box->setCenter(Vec3(0, 2, 0)); }},
        {"the box disabled", [&] { box->setEnabled(false); }},
        {"the box enabled", [&] { box->setEnabled(true); }},
        {"the box no trigger", [&] { box->setTrigger(false); }},
        {"the box a trigger again", [&] { box->setTrigger(true); }},
        {"the ball resized", [&] { ball->setRadius(7); }},
        {"the marker hidden", [&] { marker->setActive(false); }},
        {"the marker moved while hidden", [&] { marker->transform().setPosition(Vec3(9, 9, 9)); }},
        {"the marker shown", [&] { marker->setActive(true); }},
    };
    for (const auto& [what, change] : changes) {
        change();
        EXPECT_EQ(volumes(finder.collect(e, true)), volumes(CourseTarget::collect(e, true))) << what;
        EXPECT_EQ(volumes(finder.collect(e, false)), volumes(CourseTarget::collect(e, false))) << what;
    }
    EXPECT_EQ(finder.collect(e, true)[0].halfHeight, 15.0f);  // 10 high, scaled by 3
}

// The HUD's buttons, looked up each frame, are the ones a fresh lookup finds as bindings
// change and buttons come and go.
TEST(HudButtons, FindWhatAFreshLookupFinds) {
    Engine e(EngineConfig{});
    HudClicks::Buttons buttons;
    auto make = [&](const std::string& name, const std::string& method) {
        auto* b = e.createObject(name)->addComponent<ui::Button>();
        MethodBinding binding;
        binding.method = method;
        b->onClick.push_back(binding);
        return b;
    };
    auto same = [&](const char* method, const ui::Button* expected) {
        EXPECT_EQ(buttons.find(e, method), expected) << method;
        EXPECT_EQ(HudClicks::buttonFor(e, method), expected) << method;
        EXPECT_EQ(buttons.find(e, method), expected) << method << ", asked again";
    };
    make("Booster", "Boostnow");
    ui::Button* stunt = make("Stunt", "Performstuntnow");
    ui::Button* spare = make("Spare", "Performstuntnow");
    same("Performstuntnow", stunt);
    same("Parachutenow", nullptr);
    stunt->onClick.clear();  // the first one no longer calls it
    same("Performstuntnow", spare);
    e.destroy(&spare->object());  // on its way out: gone already
    same("Performstuntnow", nullptr);
    e.frame(0.02f);
    same("Performstuntnow", nullptr);
    ui::Button* late = make("Late", "Performstuntnow");  // made during play
    ui::Button* canopy = make("Canopy", "Parachutenow");
    same("Performstuntnow", late);
    same("Parachutenow", canopy);
}

}  // namespace
}  // namespace ws
