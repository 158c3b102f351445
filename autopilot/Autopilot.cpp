#include "autopilot/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>

#include <glm/geometric.hpp>

#include "autopilot/CanopyAim.h"
#include "autopilot/GlidePath.h"
#include "autopilot/HudClicks.h"
#include "autopilot/Steering.h"
#include "autopilot/StuntTiming.h"
#include "autopilot/TutorialPrompt.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiLayout.h"
#include "game/level/UIcontrol.h"
#include "game/player/Virtualjoystick.h"
#include "game/player/wing.h"
#include "game/state/Controls.h"

namespace ws {

// What the autopilot reads of the player each frame.
struct Autopilot::Flight {
    Vec3 position{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};  // the direction probe's forward: where the body goes
    float heading = 0.0f;              // of the travel direction, degrees
    float accumulator = 0.0f;          // the heading accumulator Addrot.y
    float initialHeading = 0.0f;
    float diveAngle = 15.0f;
    float speed = 0.0f;  // along the path in wingsuit flight
    bool ground = false;
    int flycount = 1;
    bool diveRaised = false;

    GlidePath::State glide() const { return {position, diveAngle, speed}; }
    // Degrees from the travel heading to the point, either side.
    float headingError(const Vec3& point) const;
    // Horizontal length of the way to the point: straight, plus what the turn toward it adds.
    float wayTo(const Vec3& point) const;
    // The same from the point's horizontal distance and bearing, as worked out here.
    float wayTo(float distance, float bearing) const;
};

namespace {

// The flight step's heading rate at a full side reading, degrees per second.
constexpr float kTurnRate = flight::kStickTurnRate;
// The body takes about this long to follow the heading accumulator.
constexpr float kHeadingLag = 0.5f;
// Unscaled seconds between two presses of the same control.
constexpr double kPressInterval = 0.3;
// Passing a volume this far off its middle, in parts of its half height, needs no dive...
constexpr float kCentreTolerance = 0.5f;
// ...and up to this far no dive that loses the next target.
constexpr float kPassTolerance = 0.8f;
// The stunt clips' longest run: the body falls free for about this long.
constexpr float kStuntSeconds = flight::kStuntSeconds;
// The speed value a stunt's end sets.
constexpr float kStuntSpeed = 3000.0f;
// Seconds of stunt window left at which the stunt button is pressed in any case.
constexpr float kStuntLastMoment = 0.1f;
// Heading error, degrees, below which a dive may start.
constexpr float kAlignedForDive = 20.0f;
// Seconds of flight the look-ahead for obstacles covers.
constexpr float kLookAhead = 5.0f;
// Room, metres, kept to each side of the body when passing an obstacle.
constexpr float kClearance = 4.0f;
// Headings, degrees off the bearing to the target, tried for a way round an obstacle.
constexpr float kDetours[] = {10, -10, 20, -20, 35, -35, 50, -50};

std::string vec(const Vec3& v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.1f, %.1f, %.1f)", v.x, v.y, v.z);
    return buf;
}

std::string seconds(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f s", s);
    return buf;
}

float bearingTo(const Vec3& from, const Vec3& to) {
    return std::atan2(to.x - from.x, to.z - from.z) * math::kRad2Deg;
}

float horizontalDistance(const Vec3& a, const Vec3& b) { return glm::length(Vec2(b.x - a.x, b.z - a.z)); }

bool isLandingGround(const Object* o) { return o && (o->name() == "Ground" || o->name() == "Ramp"); }

int stuntsMissing(const UIcontrol& hud) {
    int missing = UIcontrol::Targetstutncount - UIcontrol::Collectedstuntcount;
    // An open window is a stunt about to be counted.
    if (hud.Stuntfillset && hud.Stuntfillset->activeSelf()) --missing;
    return missing;
}

}  // namespace

float Autopilot::Flight::headingError(const Vec3& point) const {
    return std::fabs(Steering::wrap180(bearingTo(position, point) - heading));
}

float Autopilot::Flight::wayTo(const Vec3& point) const {
    return wayTo(horizontalDistance(position, point), bearingTo(position, point));
}

float Autopilot::Flight::wayTo(float distance, float bearing) const {
    // The lag runs on along the old heading, then the tightest turn swings round.
    const float error = std::fabs(Steering::wrap180(bearing - heading)) * math::kDeg2Rad;
    const float radius = speed / (kTurnRate * math::kDeg2Rad);
    return distance + radius * (error - std::sin(error)) + speed * kHeadingLag * (1 - std::cos(error));
}

Autopilot& Autopilot::install(Engine& engine, AutopilotOptions options) {
    auto pilot = engine.services().add<Autopilot>(std::make_shared<Autopilot>(engine, options));
    engine.addSystem(pilot);
    Log::info("Autopilot: on");
    return *pilot;
}

Autopilot::Autopilot(Engine& engine, AutopilotOptions options) : engine_(engine), options_(options) {}

double Autopilot::now() const { return engine_.time().unscaledTime(); }

void Autopilot::endFrame(Engine&) {
    wing* player = wing::obj.get();
    if (player != player_.get()) {
        // A level loaded at this frame's end has not started yet: its HUD still
        // shows what its start is about to hide.
        startLevel(player);
        return;
    }
    if (!player || !UIcontrol::obj) return;
    UIcontrol& hud = *UIcontrol::obj;
    watchCourse();
    if (resultShown(hud)) return;

    // A frozen hint waits for one control; nothing else moves meanwhile.
    if (auto prompt = TutorialPrompt::pending()) {
        if (now() - lastClickAt_ >= kPressInterval && click(*prompt->control))
            Log::info(std::string("Autopilot: answering the tutorial with the ") + prompt->what);
        return;
    }
    // Paused (never by us): leave it.
    if (engine_.time().timeScale() == 0.0f) return;

    if (!player->Isstartnow || player->Isstop) {
        stick(0, 0);
        return;
    }
    if (hud.Stoptimer) {
        if (!finished_) {
            finished_ = true;
            hasTarget_ = false;
            Log::info("Autopilot: the clock stopped at " + vec(player->transform().position()) + " after " +
                      seconds(engine_.time().time()));
        }
        stick(0, 0);
        return;
    }
    if (!flying_) {
        flying_ = true;
        Log::info("Autopilot: flying from " + vec(player->transform().position()) + " at " +
                  seconds(engine_.time().time()));
    }
    fly(*player, hud);
}

void Autopilot::startLevel(wing* player) {
    player_ = player;
    target_ = CourseTarget{};
    hasTarget_ = false;
    watched_.clear();
    flying_ = finished_ = grounded_ = canopyOpened_ = resultLogged_ = false;
    stick(0, 0);
    if (!player) return;
    for (const CourseTarget& t : finder_.collect(engine_, true)) {
        if (t.kind == CourseTarget::Kind::Finish) continue;
        watched_.push_back({t.object, t.object->name(), false});
    }
}

void Autopilot::watchCourse() {
    if (!player_) return;
    for (Watched& w : watched_) {
        if (w.taken || !w.object || w.object->activeSelf()) continue;
        w.taken = true;
        Log::info("Autopilot: took " + w.name + " at " + vec(player_->transform().position()) + " after " +
                  seconds(engine_.time().time()));
    }
}

bool Autopilot::resultShown(UIcontrol& hud) {
    const bool complete = hud.Levelcompleteset && hud.Levelcompleteset->activeSelf();
    const bool failed = hud.Levelfailset && hud.Levelfailset->activeSelf();
    if (!complete && !failed) return false;
    if (!resultLogged_) {
        resultLogged_ = true;
        resultAt_ = now();
        stick(0, 0);
        Log::info(std::string("Autopilot: level ") + (complete ? "complete" : "failed") + ", rings " +
                  std::to_string(UIcontrol::Collectedcirclecount) + "/" + std::to_string(UIcontrol::Targetcirclecount) +
                  ", stunts " + std::to_string(UIcontrol::Collectedstuntcount) + "/" +
                  std::to_string(UIcontrol::Targetstutncount) + ", time " + seconds(UIcontrol::_Finishedtime));
    }
    if (options_.quitWhenDone && now() - resultAt_ >= 1.0 && !engine_.quitRequested()) engine_.requestQuit();
    return true;
}

void Autopilot::stunt(wing& player, UIcontrol& hud, const Flight& f, const std::vector<CourseTarget>& all) {
    if (!hud.Stuntfillset || !hud.Stuntfillset->activeInHierarchy()) {
        windowSkipped_ = false;
        return;
    }
    if (UIcontrol::Collectedstuntcount >= UIcontrol::Targetstutncount || windowSkipped_) return;
    if (now() - lastClickAt_ < kPressInterval) return;
    ui::Button* button = buttons_.find(engine_, "Performstuntnow");
    if (!button || !button->interactable()) return;
    // A stunt drops the player below the glide for good. While rings are still
    // missing, press where the most of them remain (often just after a ring, or
    // at the window's end), or leave the window for a later marker when this one
    // would cost too many.
    const float windowLeft = player.Stunticontimevalue - player.Stunticontime;
    const int ringsMissing = UIcontrol::Targetcirclecount - UIcontrol::Collectedcirclecount;
    if (windowLeft > kStuntLastMoment && ringsMissing > 0 && player.thisobj) {
        const Vec3 velocity = player.thisobj->velocity();
        const float across = glm::length(Vec2(velocity.x, velocity.z));
        const Vec2 dir(std::sin(f.heading * math::kDeg2Rad), std::cos(f.heading * math::kDeg2Rad));
        std::vector<std::pair<float, StuntTiming::Ring>> ahead;
        bool laterMarker = false;
        for (const CourseTarget& t : all) {
            const float forward = glm::dot(Vec2(t.centre.x - f.position.x, t.centre.z - f.position.z), dir);
            if (forward <= 0) continue;
            if (t.kind == CourseTarget::Kind::Ring) ahead.push_back({forward, {t.centre, t.halfHeight}});
            if (t.kind == CourseTarget::Kind::Stunt) {
                ahead.push_back({forward, {t.centre, t.halfHeight, true}});
                laterMarker = true;
            }
        }
        std::sort(ahead.begin(), ahead.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        // The stunts still needed after this one are made at the next markers, each
        // dropping the glide; markers beyond those are flown past.
        int laterStunts = UIcontrol::Targetstutncount - UIcontrol::Collectedstuntcount - 1;
        std::vector<StuntTiming::Ring> rings;
        for (const auto& a : ahead) {
            if (a.second.laterStunt && laterStunts-- <= 0) continue;
            rings.push_back(a.second);
        }
        const float after = std::max(kStuntSpeed, player.Assignspeed) * player.Boostervalue * GlidePath::kStep;
        const StuntTiming::Choice c =
            StuntTiming::best({f.glide(), velocity, kStuntSeconds, after}, windowLeft * across, rings);
        if (c.rings < ringsMissing && laterMarker) {
            windowSkipped_ = true;
            Log::info("Autopilot: no stunt in this window: with it only " + std::to_string(c.rings) + " of the " +
                      std::to_string(ringsMissing) + " rings still missing remain");
            return;
        }
        if (c.distance > across * GlidePath::kStep * 2) return;  // a better moment comes
    }
    if (click(button->object())) Log::info("Autopilot: stunt at " + vec(player.transform().position()));
}

void Autopilot::fly(wing& player, UIcontrol& hud) {
    Flight f;
    Transform& body = player.transform();
    f.position = body.position();
    if (player._Directionobj) f.direction = player._Directionobj->transform().forward();
    const Vec3 flat(f.direction.x, 0.0f, f.direction.z);
    const Vec3 heading = glm::length(flat) > 1e-3f ? flat : body.forward();
    f.heading = std::atan2(heading.x, heading.z) * math::kRad2Deg;
    f.accumulator = player.Addrot.y;
    f.initialHeading = player.Initialroty;
    f.diveAngle = player.val;
    // The flight step's speed value, once its ramp is done.
    f.speed = std::max(player.Assignspeed, player.Speed) * player.Boostervalue * GlidePath::kStep;
    f.ground = player.Isground;
    f.flycount = player.Flycount;
    if (player._charanim) f.diveRaised = player._charanim->getBool("Downlean");

    // The flight step waits for the stunt's end; the body falls meanwhile.
    if (player.Isstuntnow) {
        stick(0, 0);
        return;
    }
    if (f.ground != grounded_) {
        grounded_ = f.ground;
        Log::info(std::string("Autopilot: ") + (f.ground ? "on the ground" : "in the air") + " at " + vec(f.position) +
                  " after " + seconds(engine_.time().time()));
    }

    const std::vector<CourseTarget>& all = finder_.collect(engine_, true);
    std::vector<const CourseTarget*>& plan = plan_;
    plan.clear();
    chooseTarget(f, all, stuntsMissing(hud) > 0, plan);
    if (!hasTarget_) {
        stick(0, 0);
        return;
    }
    stunt(player, hud, f, all);
    const CourseTarget& t = target_;
    const float bearing = bearingTo(f.position, t.centre);

    if (f.ground) {
        const Steering::Stick s = Steering::ground(Steering::wrap180(bearing - f.heading), f.diveRaised);
        stick(s.horizontal, s.vertical);
        return;
    }
    if (f.flycount == 0) {
        canopy(player, f);
        return;
    }
    if (f.flycount != 1) {
        stick(0, 0);
        return;
    }
    if (t.kind == CourseTarget::Kind::Finish && !canopyOpened_ && wantsCanopy(f, t)) {
        canopyOpened_ = true;
        pressKey(Action::Parachute);
        Log::info("Autopilot: parachute at " + vec(f.position) + ", " +
                  std::to_string(static_cast<int>(horizontalDistance(f.position, t.centre))) +
                  " m before the finish");
        stick(0, 0);
        return;
    }

    // In the last moments before a target the bearing swings; the heading is held.
    const Vec2 off(t.centre.x - f.position.x, t.centre.z - f.position.z);
    const Vec2 dir(std::sin(f.heading * math::kDeg2Rad), std::cos(f.heading * math::kDeg2Rad));
    const bool close = t.kind != CourseTarget::Kind::Finish && glm::dot(off, dir) < f.speed * kHeadingLag;
    const float setpoint = Steering::headingSetpoint(f.initialHeading, bearing);
    const float reach = glm::length(t.centre - f.position);
    const float wanted = Steering::headingSetpoint(f.initialHeading, detour(f, bearing, reach));
    const float side = close && wanted == setpoint ? 0.0f : Steering::headingAxis(f.accumulator, wanted);
    // Dive one more step when the glide let go after it passes nearer the target's
    // middle than the glide let go now: a step of dive is a fixed angle, which far
    // from the target is many metres of height, and a dive cannot be taken back.
    // Not while still turning toward it (or about to, with the accumulator away
    // from the heading wanted), as the way there is only a guess then.
    const float distance = f.wayTo(t.centre);
    GlidePath::State deeper = f.glide();
    deeper.diveAngle = GlidePath::nextAngle(deeper.diveAngle, true);
    const float missNow = std::fabs(glide_.heightIfReleased(f.glide(), distance) - t.centre.y);
    const float missDeeper = std::fabs(glide_.heightIfReleased(deeper, distance) - t.centre.y);
    const bool aligned = f.headingError(t.centre) < kAlignedForDive &&
                         std::fabs(f.accumulator - setpoint) < kAlignedForDive / 4;
    bool dive = aligned && missDeeper < missNow && missNow > kCentreTolerance * t.halfHeight;
    // A pass off the middle is still a pass; a steeper glide for good may lose the next target.
    if (dive && plan.size() > 1 && missNow < kPassTolerance * t.halfHeight) {
        const CourseTarget& after = *plan[1];
        const float next = glide_.heightIfReleased(deeper, f.wayTo(after.centre));
        if (next < after.centre.y - kPassTolerance * after.halfHeight) dive = false;
    }
    const Steering::Stick s = Steering::air(side, dive, f.diveRaised);
    stick(s.horizontal, s.vertical);
    booster(player, hud, f, plan);
}

void Autopilot::chooseTarget(const Flight& f, const std::vector<CourseTarget>& all, bool markers,
                             std::vector<const CourseTarget*>& plan) {
    const float radius = f.speed / (kTurnRate * math::kDeg2Rad);
    const Vec2 dir(std::sin(f.heading * math::kDeg2Rad), std::cos(f.heading * math::kDeg2Rad));
    std::vector<Candidate>& reachable = reachable_;
    reachable.clear();
    const CourseTarget* finish = nullptr;
    float finishDistance = 0;
    for (const CourseTarget& t : all) {
        const Vec2 off(t.centre.x - f.position.x, t.centre.z - f.position.z);
        const float distance = glm::length(off);
        if (t.kind == CourseTarget::Kind::Finish) {
            if (!finish || distance < finishDistance) {
                finish = &t;
                finishDistance = distance;
            }
            continue;
        }
        if (t.kind == CourseTarget::Kind::Stunt && !markers) continue;
        const float forward = glm::dot(off, dir);
        // The target being passed stays until it is behind: its trigger may fire a step late.
        const bool current = hasTarget_ && t.object == target_.object;
        if (forward < (current ? -kPassDepth : kMinAhead)) continue;
        if (f.ground) {
            // On the ground only what lies at ground height can be met.
            if (std::fabs(t.centre.y - f.position.y) <= t.halfHeight + 1.0f) reachable.push_back({&t, forward});
            continue;
        }
        const float bearing = std::atan2(off.x, off.y) * math::kRad2Deg;
        if (std::fabs(Steering::wrap180(bearing - f.initialHeading)) > Steering::kHeadingLimit) continue;
        // Inside the tightest turn's circle (after the heading's lag) the target cannot be met.
        const float lateral = std::fabs(off.x * dir.y - off.y * dir.x) - 0.5f * t.halfWidth;
        const float ahead = forward - f.speed * kHeadingLag;
        if (!current && lateral > 0 &&
            (ahead <= 0 || ahead * ahead + (lateral - radius) * (lateral - radius) < radius * radius))
            continue;
        // A target already chosen is kept while any of it is in reach.
        const float slack = (current ? 1.0f : 0.6f) * t.halfHeight;
        if (t.centre.y - slack > glide_.heightIfReleased(f.glide(), f.wayTo(distance, bearing))) continue;  // above the glide
        if (t.centre.y + slack < glide_.heightIfHeld(f.glide(), distance)) continue;  // too steep below
        reachable.push_back({&t, forward});
    }
    std::sort(reachable.begin(), reachable.end(),
              [](const Candidate& a, const Candidate& b) { return a.forward < b.forward; });
    for (const Candidate& c : reachable) plan.push_back(c.target);
    if (finish) plan.push_back(finish);

    const CourseTarget* next = plan.empty() ? nullptr : plan.front();
    const bool same = hasTarget_ && next && next->object == target_.object;
    if (same) {
        target_ = *next;  // the volume may move
        return;
    }
    if (hasTarget_ && target_.object && target_.object->activeSelf() && target_.kind != CourseTarget::Kind::Finish) {
        const float above = f.position.y - target_.centre.y;
        Log::info("Autopilot: left " + target_.object->name() + " untaken, " +
                  std::to_string(static_cast<int>(std::lround(std::fabs(above)))) + " m " +
                  (above >= 0 ? "above" : "below") + " its middle and " +
                  std::to_string(static_cast<int>(std::lround(horizontalDistance(f.position, target_.centre)))) +
                  " m from it");
    }
    hasTarget_ = next != nullptr;
    if (!next) return;
    target_ = *next;
    Log::info(std::string("Autopilot: heading for ") + target_.object->name() + " (" +
              CourseTarget::kindName(target_.kind) + ") at " + vec(target_.centre));
}

void Autopilot::booster(const wing& player, const UIcontrol& hud, const Flight& f,
                        const std::vector<const CourseTarget*>& plan) {
    if (player.Isbooster || player.Isstuntnow || f.speed <= 0 || now() - lastBoostAt_ < kPressInterval) return;
    // The way left, each next target the nearest one still to fly, the finish last: the
    // plan's order (by the distance ahead along the heading now) zig-zags in a bend.
    std::vector<Vec3>& left = routeLeft_;
    left.clear();
    for (const CourseTarget* t : plan) {
        if (t->kind != CourseTarget::Kind::Finish) left.push_back(t->centre);
    }
    float route = 0;
    Vec3 from = f.position;
    std::vector<float>& squared = routeSquared_;
    squared.assign(left.size(), 0.0f);
    while (!left.empty()) {
        // The first nearest by length, as a search by glm::length finds it; the squares
        // spare most square roots, and any square whose root may tie the nearest one's
        // is rooted and compared.
        float least = std::numeric_limits<float>::infinity();
        bool plain = true;  // no NaN, no overflow: else the search by length itself
        for (std::size_t i = 0; i < left.size(); ++i) {
            squared[i] = glm::dot(left[i] - from, left[i] - from);
            plain = plain && squared[i] < std::numeric_limits<float>::infinity();
            least = std::min(least, squared[i]);
        }
        std::size_t next = 0;
        if (plain) {
            const float shortest = std::sqrt(least);
            while (!(squared[next] <= least ||
                     (squared[next] <= least * 1.0001f && std::sqrt(squared[next]) == shortest)))
                ++next;
        } else {
            next = static_cast<std::size_t>(
                std::min_element(left.begin(), left.end(),
                                 [&](const Vec3& a, const Vec3& b) { return glm::length(a - from) < glm::length(b - from); }) -
                left.begin());
        }
        route += glm::length(left[next] - from);
        from = left[next];
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(next));
        squared.pop_back();
    }
    if (!plan.empty() && plan.back()->kind == CourseTarget::Kind::Finish) route += glm::length(plan.back()->centre - from);
    const float needed = route / f.speed;
    if (needed <= hud.targetseconds - kTimeMargin) return;
    lastBoostAt_ = now();
    pressKey(Action::Boost);
    Log::info("Autopilot: booster, " + std::to_string(static_cast<int>(needed)) + " s of route for " +
              std::to_string(static_cast<int>(hud.targetseconds)) + " s left");
}

bool Autopilot::wantsCanopy(const Flight& f, const CourseTarget& finish) const {
    // Only when the wingsuit would come down short of the finish, onto something that crashes...
    const float distance = horizontalDistance(f.position, finish.centre);
    if (glide_.heightIfReleased(f.glide(), distance) >= finish.centre.y - finish.halfHeight) return false;
    if (!blockedAhead(f.position, f.direction, glm::length(finish.centre - f.position))) return false;
    // ...and the canopy can point at it from here.
    if (!player_ || !player_->Parentobj || !player_->_Directionobj) return false;
    // Opened now, the canopy keeps the dive the probe has now.
    const Transform& probe = player_->_Directionobj->transform();
    const float dive = std::asin(std::clamp(-probe.forward().y, -1.0f, 1.0f)) * math::kRad2Deg;
    const CanopyAim aim(player_->Parentobj->transform().rotation(), probe.rotation(), f.initialHeading, dive);
    return aim.best(finish.centre - f.position).error <= CanopyAim::kReachError;
}

void Autopilot::canopy(wing& player, const Flight& f) {
    if (!player.Parentobj || !player._Directionobj) {
        stick(0, 0);
        return;
    }
    const CanopyAim aim(player.Parentobj->transform().rotation(), player._Directionobj->transform().rotation(),
                        f.initialHeading, player.Canopydive);
    const CanopyAim::Choice c = aim.best(target_.centre - f.position);
    // Under the canopy the vertical reading moves Addrot.x and the side reading Addrot.y.
    stick(Steering::headingAxis(player.Addrot.y, c.roll), Steering::headingAxis(player.Addrot.x, c.pitch));
}

std::optional<PhysicsRayHit> Autopilot::solidAhead(const Vec3& from, const Vec3& direction, float distance) const {
    const Vec3 dir = glm::normalize(direction);
    Vec3 origin = from;
    float left = distance;
    // The player's own colliders are stepped through: its hull by the ray itself, anything
    // else of its own (limbs) by casting on from the far side.
    const RigidBody* hull = player_ ? player_->thisobj.get() : nullptr;
    for (int i = 0; i < 8 && left > 0; ++i) {
        auto hit = PhysicsSystem::of(engine_).rayCast(origin, dir, left, kAllLayers, hull);
        if (!hit) return std::nullopt;
        bool own = false;
        for (const Transform* t = hit->object ? &hit->object->transform() : nullptr; t; t = t->parent())
            own = own || (player_ && &t->object() == &player_->object());
        if (!own) return hit;
        origin = hit->point + dir * 0.05f;
        left -= hit->distance + 0.05f;
    }
    return std::nullopt;
}

bool Autopilot::blockedAhead(const Vec3& from, const Vec3& direction, float distance) const {
    // The first cast of solidAhead, asked only which side its hit falls on; a ray that
    // meets the player's own colliders is left to solidAhead's cast on past them.
    const RigidBody* hull = player_ ? player_->thisobj.get() : nullptr;
    const auto side = [&](const Collider& c) {
        for (const Transform* t = &c.object().transform(); t; t = t->parent()) {
            if (player_ && &t->object() == &player_->object()) return RaySide::Unsure;
        }
        return isLandingGround(&c.object()) ? RaySide::Clears : RaySide::Blocks;
    };
    if (distance > 0) {
        if (auto blocked = PhysicsSystem::of(engine_).rayBlocked(from, glm::normalize(direction), distance, side,
                                                                 kAllLayers, hull)) {
            return *blocked;
        }
    }
    const auto hit = solidAhead(from, direction, distance);
    return hit && !isLandingGround(hit->object);
}

bool Autopilot::wayClear(const Flight& f, float heading, float distance) const {
    const float h = heading * math::kDeg2Rad, v = f.diveAngle * math::kDeg2Rad;
    const Vec3 dir(std::sin(h) * std::cos(v), -std::sin(v), std::cos(h) * std::cos(v));
    const Vec3 side(std::cos(h), 0, -std::sin(h));
    // The middle and both shoulders, so the body passes with room.
    for (float offset : {0.0f, -kClearance, kClearance}) {
        if (blockedAhead(f.position + side * offset, dir, distance)) return false;
    }
    return true;
}

float Autopilot::detour(const Flight& f, float bearing, float reach) {
    const float look = std::min(f.speed * kLookAhead, reach);
    if (wayClear(f, bearing, look)) return bearing;
    // Tried around the bearing, not the heading, so the choice holds while the obstacle is ahead.
    for (float offset : kDetours) {
        if (!wayClear(f, bearing + offset, look)) continue;
        const auto hit = solidAhead(f.position, f.direction, look);
        Object* obstacle = hit ? hit->object : nullptr;
        if (obstacle && avoiding_.get() != obstacle) {
            avoiding_ = obstacle;
            Log::info("Autopilot: steering round " + obstacle->name() + " at " + vec(hit->point));
        }
        return bearing + offset;
    }
    return bearing;  // no way round
}

void Autopilot::stick(float horizontal, float vertical) {
    if (options_.touch) {
        if (horizontal != sentHorizontal_ || vertical != sentVertical_) touchStick(horizontal, vertical);
        sentHorizontal_ = horizontal;
        sentVertical_ = vertical;
        return;
    }
    if (horizontal != sentHorizontal_) send(AxisOverrideEvent{"Horizontal", horizontal});
    if (vertical != sentVertical_) send(AxisOverrideEvent{"Vertical", vertical});
    sentHorizontal_ = horizontal;
    sentVertical_ = vertical;
}

void Autopilot::pressKey(Action action) {
    if (options_.touch) {
        // The HUD's buttons for the keys it presses.
        const char* method = action == Action::Boost ? "Boostnow" : "Parachutenow";
        if (ui::Button* button = buttons_.find(engine_, method)) tap(button->object());
        return;
    }
    const std::string key = Controls::bindingsOf(engine_).key(action);
    // The release waits for the following frame, so the key reads down in exactly one.
    send(KeyEvent{key, true});
    send(KeyEvent{key, false});
}

bool Autopilot::click(const Object& element) {
    if (!element.activeInHierarchy()) return false;
    if (options_.touch) {
        if (!tap(element)) return false;
        lastClickAt_ = now();
        return true;
    }
    if (auto event = HudClicks::clickEvent(engine_, element)) {
        send(std::move(*event));
    } else if (!HudClicks::press(engine_, element)) {
        return false;
    }
    lastClickAt_ = now();
    return true;
}

namespace {
// Fingers of its own: one held on the stick, one for taps.
constexpr int kStickFinger = 11;
constexpr int kTapFinger = 12;
}  // namespace

void Autopilot::touchStick(float horizontal, float vertical) {
    const Object* pad = engine_.findObject("Canvas/Controls/Joystick");
    auto frame = pad ? ui::UiLayout::frameOf(*pad) : std::nullopt;
    if (!frame) return;
    const auto rect = frame->screenRect();
    // The pad reads the finger's offset from its centre over half its size, mirrored on its left-hand layout.
    const Virtualjoystick* pj = pad->getComponent<Virtualjoystick>();
    const float side = pj && pj->Sidecount != 0 ? -1.0f : 1.0f;
    const Vec2 at = rect.center() + Vec2(side * horizontal * rect.width() / 2, vertical * rect.height() / 2);
    if (horizontal == 0 && vertical == 0) {
        if (stickFingerDown_) send(TouchEvent{kStickFinger, TouchPhase::Ended, rect.center()});
        stickFingerDown_ = false;
        return;
    }
    send(TouchEvent{kStickFinger, stickFingerDown_ ? TouchPhase::Moved : TouchPhase::Began, at});
    stickFingerDown_ = true;
}

bool Autopilot::tap(const Object& element) {
    auto frame = ui::UiLayout::frameOf(element);
    if (!frame) return false;
    const Vec2 at = frame->screenRect().center();
    // The lift waits for the next frame: the press reads in exactly one.
    send(TouchEvent{kTapFinger, TouchPhase::Began, at});
    send(TouchEvent{kTapFinger, TouchPhase::Ended, at});
    return true;
}

void Autopilot::send(InputEvent event) {
    Input* input = engine_.services().get<Input>();
    if (!input) return;
    if (options_.record) sent_.push_back({engine_.time().frameCount(), event});
    input->push(std::move(event));
}

}  // namespace ws
