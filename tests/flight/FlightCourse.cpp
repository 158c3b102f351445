/*
 * Runs the flight course headless for a test and keeps a sample of the player for every physics
 * step taken while a player exists. Starting builds the game, hooks a recorder into the engine and
 * loads the scene; the run methods then advance it frame by frame, and the search methods find
 * steps in the collected samples. The accessors go through the game's static pointers, so they may
 * be used only after a successful start.
 */
#include "tests/flight/FlightCourse.h"


#include "app/GameSetup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Image.h"
#include "game/audio/Ingamesoundmanger.h"
#include "game/audio/Soundmanager.h"
#include "game/camera/Camfollow.h"
#include "game/level/UIcontrol.h"
#include "game/player/Instaneplayer.h"
#include "game/player/wing.h"
#include "tests/support/ClassValues.h"
#include "tests/support/GameRun.h"

namespace ws::test {

class FlightCourse::Recorder : public EngineSystem {
public:
    explicit Recorder(FlightCourse& owner) : owner_(owner) {}
    void physicsStep(Engine&, float) override { owner_.record(); }

private:
    FlightCourse& owner_;
};

FlightCourse::FlightCourse() : folder_("flight") {
    // Class-level values as a fresh run of the game has them.
    resetClassValues();
}

FlightCourse::~FlightCourse() {
    // The engine holds a plain pointer to the recorder, so it must go first. Default member
    // destruction would run the other way round and remove the folder before both.
    engine.reset();
    recorder_.reset();
}

// Each ASSERT leaves this function on failure, so no later step here works on a missing engine or
// scene.
void FlightCourse::start(const std::string& script) {
    Options o = headlessRun(folder_);
    o.scene = "Flighttest";
    if (!script.empty()) playScript(o, folder_, script);
    engine = makeGame(o);
    ASSERT_TRUE(engine);
    recorder_ = std::make_unique<Recorder>(*this);
    // Joins before the scene loads, so sampling covers the player's first physics step.
    engine->addSystem(recorder_.get());
    ASSERT_TRUE(loadFirstScene(*engine, o));
    ASSERT_TRUE(wing::obj) << "the spawner made no player";
}

void FlightCourse::reload() {
    engine->loadScene("Flighttest");
    frame();  // the load takes effect at the end of this frame
}

void FlightCourse::frame() { engine->frame(GameSetup::kHeadlessFrame); }

void FlightCourse::runFor(double seconds) { runUntil(now() + seconds); }

// Stops at the first frame that reaches the time, and runs none if it has already passed. The 1e-6
// allows for rounding: sixty frames of 1/60 may add up to a hair under 1 s and must not cost an
// extra frame.
void FlightCourse::runUntil(double unscaledTime) {
    while (now() + 1e-6 < unscaledTime) frame();
}

// The condition is tested only after a frame, so with a positive limit at least one frame runs
// even if it held beforehand.
bool FlightCourse::runWhileNot(const std::function<bool()>& done, double limit) {
    const double end = now() + limit;
    while (now() < end) {
        frame();
        if (done()) return true;
    }
    return false;
}

double FlightCourse::runToLaunch() {
    // EXPECT is used because ASSERT needs a function that returns void.
    EXPECT_TRUE(runWhileNot([&] { return player().Isstartnow; }, 10.0)) << "no launch within 10 s";
    return now();
}

void FlightCourse::record() {
    // Steps without a player leave no sample, so an index into the samples is not a count of all
    // physics steps.
    if (!wing::obj) return;
    const wing& w = player();
    StepSample s;
    // Scaled time, while now() is unscaled: the two can be compared only as long as the game runs
    // at normal speed.
    s.time = engine->time().time();
    s.position = w.transform().position();
    s.euler = w.transform().eulerAngles();
    // Without a body the sample keeps its defaults, zero velocity and not kinematic.
    if (RigidBody* b = w.thisobj.get()) {
        s.velocity = b->velocity();
        s.kinematic = b->isKinematic();
    }
    s.addrot = w.Addrot;
    s.assignspeed = w.Assignspeed;
    s.boostervalue = w.Boostervalue;
    s.meter = w.Boosterincrementvalue;
    s.boostertime = w.Boostertime;
    s.val = w.val;
    s.camdown = wing::_camdownvalue;
    s.horizontal = w._Horizontal;
    s.vertical = w._Vertical;
    if (UIcontrol::obj && UIcontrol::obj->Boosterfillimg) s.boosterFill = UIcontrol::obj->Boosterfillimg->fillAmount();
    s.flycount = w.Flycount;
    s.started = w.Isstartnow;
    s.ground = w.Isground;
    s.stunt = w.Isstuntnow;
    s.booster = w.Isbooster;
    s.joystick = w.Isjoystickcontrol;
    if (Object* rig = engine->findObject("Camerarig")) {
        s.cameraPosition = rig->transform().position();
        if (auto* cam = rig->getComponent<Camfollow>()) s.cameraVal = cam->val;
    }
    steps_.push_back(s);
}

size_t FlightCourse::stepAt(double time) const {
    return findStep(0, [&](const StepSample& s) { return s.time + 1e-6 >= time; });
}

// The step at `from` is itself tested. The result equals steps().size() when nothing matches, so
// callers check it before indexing.
size_t FlightCourse::findStep(size_t from, const std::function<bool(const StepSample&)>& pred) const {
    for (size_t i = from; i < steps_.size(); ++i) {
        if (pred(steps_[i])) return i;
    }
    return steps_.size();
}

double FlightCourse::now() const { return engine->time().unscaledTime(); }

wing& FlightCourse::player() const { return *wing::obj; }

RigidBody& FlightCourse::body() const { return *player().thisobj; }

Animator& FlightCourse::animator() const { return *player()._charanim; }

Camfollow& FlightCourse::camera() const {
    auto* c = find("Camerarig").getComponent<Camfollow>();
    // Throwing makes the test fail with a message, where a null reference would crash the whole
    // run.
    if (!c) throw std::runtime_error("no Camfollow on Camerarig");
    return *c;
}

UIcontrol& FlightCourse::hud() const { return *UIcontrol::obj; }

Ingamesoundmanger& FlightCourse::sound() const { return *Ingamesoundmanger::obj; }

// A negative index becomes a huge size_t, so at() throws for it just as for one past the end.
AudioSource& FlightCourse::source(int index) const { return *sound()._thissource.at(static_cast<size_t>(index)); }

Object& FlightCourse::find(const std::string& path) const {
    Object* o = engine->findObject(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
}

Vec3 FlightCourse::playerPosition() const { return player().transform().position(); }

bool FlightCourse::logged(const std::string& line) const {
    for (const LogLine& l : log.lines()) {
        // The whole text must match, and lines dropped by log.clear() no longer count.
        if (l.text == line) return true;
    }
    return false;
}

}  // namespace ws::test
