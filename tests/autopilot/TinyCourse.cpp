/*
 * Builds a small flight level in code on a headless engine and steps it one frame at a time for
 * tests that derive from the fixture. build() has to run first, since the course volumes,
 * tutorial, autopilot and replay all use the engine, HUD or player it creates. After that frame()
 * drives everything: the engine steps, the Recorder turns physics steps into samples, an optional
 * Replayer runs queued actions, and the player is released once at the launch time. The engine is
 * handed plain pointers to both systems, so the fixture owns them and has to keep them alive as
 * long as the engine.
 */
#include "tests/autopilot/TinyCourse.h"


#include "app/GameSetup.h"
#include "autopilot/Autopilot.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/Ingamesoundmanger.h"
#include "game/camera/Camfollow.h"
#include "game/level/Helpscript.h"
#include "game/level/UIcontrol.h"
#include "game/menu/Menupage.h"
#include "game/player/Checkcrash.h"
#include "game/player/Virtualjoystick.h"
#include "game/player/wing.h"
#include "tests/support/ClassValues.h"
#include "tests/support/GameRun.h"

namespace ws::test {

// Hooks the physics step rather than the frame, so samples gets one entry per step even where a
// frame runs several steps or none.
class TinyCourse::Recorder : public EngineSystem {
public:
    explicit Recorder(TinyCourse& owner) : owner_(owner) {}
    void physicsStep(Engine&, float) override { owner_.record(); }

private:
    TinyCourse& owner_;
};

// Runs queued actions by frame number through a single cursor. The list must be in ascending frame
// order and start no earlier than the current frame, because the cursor waits at the first entry
// whose number does not match. With frames 5, 5 and 9, both first actions run at the end of frame
// 5 and the cursor then rests until 9.
class TinyCourse::Replayer : public EngineSystem {
public:
    explicit Replayer(std::vector<std::pair<long long, std::function<void()>>> actions)
        : actions_(std::move(actions)) {}
    void endFrame(Engine& e) override {
        while (next_ < actions_.size() && actions_[next_].first == e.time().frameCount()) actions_[next_++].second();
    }

private:
    std::vector<std::pair<long long, std::function<void()>>> actions_;
    size_t next_ = 0;
};

namespace {

Object* child(Engine& e, const std::string& name, Object* parent) { return e.createObject(name, parent); }

template <class T>
T* add(Engine& e, const std::string& name, Object* parent) {
    Object* o = child(e, name, parent);
    o->addComponent<ui::RectTransform>();
    return o->addComponent<T>();
}

// The click is bound by name: the target object, the component "UIcontrol" on it, and the method
// as text. The object passed as hud must therefore be the one that carries UIcontrol, which in
// build() is the canvas.
ui::Button* button(Engine& e, const std::string& name, Object* parent, Object* hud, const char* method) {
    Object* o = child(e, name, parent);
    o->addComponent<ui::RectTransform>();
    o->addComponent<ui::Image>();
    auto* b = o->addComponent<ui::Button>();
    MethodBinding binding;
    binding.target = hud;
    binding.component = "UIcontrol";
    binding.method = method;
    b->onClick.push_back(binding);
    return b;
}

}  // namespace

TinyCourse::TinyCourse() : folder_("autopilot") {
    // Class-level values as a fresh run of the game has them.
    resetClassValues();
    // Set after the reset, which could otherwise overwrite it.
    UIcontrol::Playernumber = 1;
}

TinyCourse::~TinyCourse() {
    // The engine goes first because it still refers to both systems. Left to member order, the
    // systems would be destroyed before it, as they are declared later.
    engine.reset();
    recorder_.reset();
    replayer_.reset();
}

void TinyCourse::build(int rings, int stunts, int seconds, const Vec3& spawn, float heading) {
    // Lets frame() release the player again when a test builds a second level.
    launched_ = false;
    engine = makeGame(headlessRun(folder_));
    ASSERT_TRUE(engine);
    Engine& e = *engine;
    recorder_ = std::make_unique<Recorder>(*this);
    // The recorder reads player, which is still null here. That works because build() runs no
    // frame before the player is set.
    e.addSystem(recorder_.get());

    // The HUD.
    Object* canvas = e.createObject("Canvas");
    canvas->addComponent<ui::Canvas>();
    hud = canvas->addComponent<UIcontrol>();
    hud->Assigncirclecount = {rings};
    hud->Assignstuntcount = {stunts};
    hud->Assigntimervalues = {seconds};
    hud->Assignscorevalues = {100};
    hud->Showcheckpointtarget = add<ui::Text>(e, "Rings", canvas);
    hud->Showstunttarget = add<ui::Text>(e, "Stunts", canvas);
    hud->_Timertext = add<ui::Text>(e, "Timer", canvas);
    hud->Goggleset = child(e, "Goggles", canvas);
    Object* controls = child(e, "Controls", canvas);
    hud->_Controlset = controls;
    pad = child(e, "Joystick", controls);
    pad->addComponent<ui::RectTransform>()->sizeDelta = Vec2(300.0f);
    pad->addComponent<ui::Image>();
    hud->_virtualjoystickobj = pad->addComponent<Virtualjoystick>();
    add<ui::Image>(e, "Knob", pad);
    boosterButton = button(e, "Boosterbtn", controls, canvas, "Boostnow");
    hud->Boosterfillimg = add<ui::Image>(e, "Boosterfill", &boosterButton->object());
    button(e, "Parachutebtn", controls, canvas, "Parachutenow");
    pauseButton = button(e, "Pausebtn", controls, canvas, "Pausenow");
    // The stunt button and its fill share this parent, so one setActive call governs both. It
    // starts inactive.
    stuntSet = child(e, "Stuntset", controls);
    stuntButton = button(e, "Stuntbtn", stuntSet, canvas, "Performstuntnow");
    hud->Stuntfillimg = add<ui::Image>(e, "Stuntfill", stuntSet);
    hud->Stuntfillset = stuntSet;
    stuntSet->setActive(false);
    completePanel = child(e, "Levelcomplete", canvas);
    failPanel = child(e, "Levelfail", canvas);
    hud->Levelcompleteset = completePanel;
    hud->Levelfailset = failPanel;
    hud->_Pauseset = child(e, "Pause", canvas);
    hud->_Exitset = child(e, "Exit", canvas);
    hud->_Loadingset = child(e, "Loading", canvas);
    for (Object* panel : {hud->_Pauseset.get(), hud->_Exitset.get(), hud->_Loadingset.get()}) panel->setActive(false);

    // Sound manager and follow camera hold their flags only.
    e.createObject("Sound")->addComponent<Ingamesoundmanger>()->setEnabled(false);
    Object* rig = e.createObject("Camerarig");
    auto* camera = rig->addComponent<Camfollow>();
    camera->setEnabled(false);
    camera->Isintro = true;
    Object* lens = child(e, "Playercamobj", rig);
    lens->addComponent<Camera>();
    camera->Playercamobj = lens;

    // The player, with a course handler on every crash detector.
    PrefabRef prefab = e.prefab("Player");
    ASSERT_TRUE(prefab);
    Object* p = e.instantiate(*prefab, spawn, math::fromEuler(Vec3(0, heading, 0)));
    ASSERT_NE(p, nullptr);
    player = p->getComponent<wing>();
    ASSERT_NE(player, nullptr);
    player->_camfollow = camera;
    player->Camobj = rig;
    // A detector that already has a crash handler keeps it, so none ends up with two.
    for (const Ref<Object>& detector : player->Checkcrashobjs) {
        if (!detector->getComponent<Checkcrash>()) detector->addComponent<Checkcrash>()->_wingref = player;
    }
}

Object* TinyCourse::volume(const std::string& name, const std::string& tag, const Vec3& position, const Vec3& size) {
    Object* o = engine->createObject(name);
    o->setTag(tag);
    o->setLayer(9);
    o->transform().setPosition(position);
    auto* box = o->addComponent<BoxCollider>();
    box->setSize(size);
    box->setTrigger(true);
    return o;
}

// Thin along z, the direction in which the tests line up their volumes. A ring at z = 400 reaches
// from 398.9 to 401.1.
Object* TinyCourse::ring(const std::string& name, const Vec3& position) {
    return volume(name, "Checkpoint", position, Vec3(17.6f, 17.6f, 2.2f));
}

// The single value fills all three axes, giving a cube.
Object* TinyCourse::marker(const std::string& name, const Vec3& position) {
    return volume(name, "Stunts", position, Vec3(7.0f));
}

Object* TinyCourse::finish(const Vec3& position) { return volume("Finish", "Finishpoint", position, Vec3(40, 30, 4)); }

Object* TinyCourse::rock(const std::string& name, const Vec3& position, const Vec3& size) {
    Object* o = engine->createObject(name);
    o->transform().setPosition(position);
    o->addComponent<BoxCollider>()->setSize(size);
    return o;
}

// Needs the pad, buttons and HUD from build(). Both hint sets are filled whichever level is
// chosen, four hints for the first and two for the second.
Helpscript* TinyCourse::tutorial(int levelnumber) {
    Engine& e = *engine;
    Object* o = e.createObject("Help", &hud->object());
    auto* help = o->addComponent<Helpscript>();
    help->Levelnumber = levelnumber;
    help->_Virtualjoystickimg = pad->getComponent<ui::Image>();
    help->_boostimg = boosterButton;
    help->_stuntbtn = stuntButton;
    help->Pausebtn = pauseButton;
    help->Level1set = child(e, "Level1set", o);
    help->Level2set = child(e, "Level2set", o);
    for (int i = 0; i < 4; ++i) help->Level1popups.push_back(child(e, "Hint" + std::to_string(i), help->Level1set.get()));
    for (int i = 0; i < 2; ++i)
        help->Level2popups.push_back(child(e, "Stunthint" + std::to_string(i), help->Level2set.get()));
    return help;
}

Autopilot& TinyCourse::installAutopilot(bool record) { return Autopilot::install(*engine, {.record = record}); }

// Call it once per build: a second call destroys the replayer that the engine was given.
void TinyCourse::replay(const std::vector<std::pair<long long, std::function<void()>>>& actions) {
    replayer_ = std::make_unique<Replayer>(actions);
    engine->addSystem(replayer_.get());
}

void TinyCourse::frame() {
    engine->frame(GameSetup::kHeadlessFrame);
    // The jump animation's end, which releases the player.
    if (!launched_ && gameTime() >= launchAt_) {
        launched_ = true;
        player->Makeidlenow();
    }
}

bool TinyCourse::runUntil(const std::function<bool()>& done, double seconds) {
    // Measured in unscaled time so that the limit still runs out while the game is frozen at time
    // scale 0. The condition is tested only after a frame, so one that already holds still costs a
    // frame, and a limit of zero returns false without running any.
    const double end = engine->time().unscaledTime() + seconds;
    while (engine->time().unscaledTime() < end) {
        frame();
        if (done()) return true;
    }
    return false;
}

bool TinyCourse::completeShown() const { return completePanel->activeSelf(); }

bool TinyCourse::failShown() const { return failPanel->activeSelf(); }

double TinyCourse::gameTime() const { return engine->time().time(); }

void TinyCourse::record() {
    Sample s;
    s.time = gameTime();
    s.position = player->transform().position();
    // Without a body the sample keeps its default zero velocity.
    if (player->thisobj) s.velocity = player->thisobj->velocity();
    s.val = player->val;
    s.started = player->Isstartnow;
    samples.push_back(s);
}

}  // namespace ws::test
