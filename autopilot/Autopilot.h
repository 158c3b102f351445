#pragma once
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "autopilot/CourseTarget.h"
#include "autopilot/GlidePath.h"
#include "autopilot/HudClicks.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/input/InputEvents.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/state/Bindings.h"

namespace ws {

class Engine;
class Object;
class UIcontrol;
class wing;

struct AutopilotOptions {
    // End the run once a result screen has been up for a second (headless runs).
    bool quitWhenDone = false;
    // Keep every input it sends, with the frame it was sent in.
    bool record = false;
    // Play with fingers only, as on a phone: a finger held on the on-screen stick, taps
    // on the HUD's buttons for the booster, the parachute and every click.
    bool touch = false;
};

// Plays the loaded level with the player's own controls and nothing else: the
// stick axes "Horizontal" and "Vertical", the keys B (booster) and Space
// (parachute), and clicks on the HUD's buttons. It reads whatever it likes and
// writes nothing but input: what it decides after one frame reaches the game
// with the next frame's input, as a player's would.
//
// Each frame it waits out the intro (until the flight has started), answers
// the tutorial's hints, picks the nearest reachable untaken ring or needed
// stunt marker ahead (else the finish), steers the heading toward it within the
// heading limits (round any solid obstacle on the way) and dives when the glide
// would pass above it, presses the stunt button in a stunt window while stunts
// are missing (at the moment that loses the fewest rings), pushes along the
// ground toward the target after a landing, fires the booster when the route
// left takes longer than the time left, and opens the parachute for a finish
// that only the canopy can reach.
class Autopilot : public EngineSystem {
public:
    struct SentInput {
        long long frame = 0;  // the frame after which it was sent
        InputEvent event;
    };

    // Adds the autopilot to the engine as a service and a system.
    static Autopilot& install(Engine& engine, AutopilotOptions options = {});

    Autopilot(Engine& engine, AutopilotOptions options);

    void endFrame(Engine& engine) override;

    // What it flies to now; null before the launch and after the finish.
    Object* target() const { return target_.object.get(); }
    const std::vector<SentInput>& sent() const { return sent_; }

    // Ahead of the player closer than this a ring or marker is not chased any more.
    static constexpr float kMinAhead = 5.0f;
    // The target being passed is kept until it is this far behind.
    static constexpr float kPassDepth = 3.0f;
    // Seconds of route beyond the time left that fire the booster.
    static constexpr float kTimeMargin = 3.0f;

private:
    struct Flight;
    struct Watched {
        Ref<Object> object;
        std::string name;
        bool taken = false;
    };

    void startLevel(wing* player);
    bool resultShown(UIcontrol& hud);
    void fly(wing& player, UIcontrol& hud);
    void stunt(wing& player, UIcontrol& hud, const Flight& f, const std::vector<CourseTarget>& all);
    void booster(const wing& player, const UIcontrol& hud, const Flight& f, const std::vector<const CourseTarget*>& plan);
    void canopy(wing& player, const Flight& f);
    bool wantsCanopy(const Flight& f, const CourseTarget& finish) const;
    // Fills `plan` with the reachable targets of `all` in the order they come, the finish last.
    void chooseTarget(const Flight& f, const std::vector<CourseTarget>& all, bool markers,
                      std::vector<const CourseTarget*>& plan);
    void watchCourse();

    // The first solid the ray meets beyond the player's own colliders.
    std::optional<PhysicsRayHit> solidAhead(const Vec3& from, const Vec3& direction, float distance) const;
    // Whether solidAhead's hit is something other than landing ground.
    bool blockedAhead(const Vec3& from, const Vec3& direction, float distance) const;
    // Whether the glide along `heading` meets nothing but landing ground for `distance` metres.
    bool wayClear(const Flight& f, float heading, float distance) const;
    // The heading to fly: the bearing, or the nearest way round an obstacle within `reach`.
    float detour(const Flight& f, float bearing, float reach);
    void stick(float horizontal, float vertical);
    // The player's own key for it, so that a remap changes nothing for the autopilot.
    void pressKey(Action action);
    bool click(const Object& element);
    void send(InputEvent event);
    void touchStick(float horizontal, float vertical);
    bool tap(const Object& element);
    double now() const;

    Engine& engine_;
    AutopilotOptions options_;
    std::vector<SentInput> sent_;

    Ref<wing> player_;
    CourseTarget target_;
    bool hasTarget_ = false;
    std::vector<Watched> watched_;
    bool flying_ = false;
    bool finished_ = false;
    bool grounded_ = false;
    bool canopyOpened_ = false;
    bool windowSkipped_ = false;
    Ref<Object> avoiding_;
    bool resultLogged_ = false;
    double resultAt_ = 0;
    double lastClickAt_ = -1;
    double lastBoostAt_ = -1;
    CourseTarget::Finder finder_;
    HudClicks::Buttons buttons_;
    // The glides asked about this frame, shared by every target.
    mutable GlidePath::Cache glide_;
    // Lists each frame fills again, kept to spare their allocations.
    struct Candidate {
        const CourseTarget* target;
        float forward;
    };
    std::vector<Candidate> reachable_;
    std::vector<const CourseTarget*> plan_;
    std::vector<Vec3> routeLeft_;
    std::vector<float> routeSquared_;
    // Nothing sent yet: the first values always go out.
    float sentHorizontal_ = std::numeric_limits<float>::quiet_NaN();
    float sentVertical_ = std::numeric_limits<float>::quiet_NaN();
    bool stickFingerDown_ = false;
};

}  // namespace ws
