/*
 * Turns the wing's state into particles, wind sounds, a ring flash and camera offsets on each
 * present call. Crashes and rings are found by comparing with values kept from the previous call.
 * emit then adds motes, and step ages them and fills the clouds. The streaks, field of view,
 * sounds and shake follow, and these need a camera. Smoothed values move through approach, and the
 * camera receives drawn offsets only, so its transform is left alone.
 */
#include "game/flyer/Flighteffects.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleCloud.h"
#include "engine/render/Terrain.h"
#include "engine/ui/Image.h"
#include "game/audio/Soundmanager.h"
#include "game/player/PlayerHud.h"
#include "game/player/wing.h"
#include "game/state/Comfort.h"
#include "game/state/LevelValues.h"

namespace ws {
namespace {

constexpr float kStreakRadius = 14.0f;
constexpr size_t kStreaks = 36;
// Terrain, not the player's own hull (9) and limbs (8).
constexpr std::uint32_t kTerrainMask = ~((1u << 8) | (1u << 9));

// Closes the share rate * dt of the gap: rate 3 at 0.1 s covers 30 percent. The clamp stops a long
// step from overshooting.
float approach(float current, float target, float rate, float dt) {
    return current + (target - current) * std::clamp(rate * dt, 0.0f, 1.0f);
}

}  // namespace

// Speed adds up to 9 between 20 and 80, and the booster up to 14 between 1 and 1.5. Speed 50 with
// booster 1.25 gives 4.5 + 7 = 11.5.
float Flighteffects::fovBoost(float speed, float boostervalue) {
    const float bySpeed = 9.0f * std::clamp((speed - 20.0f) / 60.0f, 0.0f, 1.0f);
    const float byBooster = 14.0f * std::clamp((boostervalue - 1.0f) / 0.5f, 0.0f, 1.0f);
    return bySpeed + byBooster;
}

// A negative clearance means no surface near and adds nothing. Clearance 7.5 at speed 50 gives
// 0.03, boosting adds 0.025, and a fresh impact adds 0.4, which outweighs the rest.
float Flighteffects::shakeAmplitude(float clearance, float speed, bool boosting, float impact) {
    float a = 0.0f;
    if (clearance >= 0.0f && clearance < 15.0f)
        a += 0.06f * (1.0f - clearance / 15.0f) * std::clamp(speed / 50.0f, 0.0f, 1.5f);
    if (boosting) a += 0.025f;
    return a + 0.4f * std::clamp(impact, 0.0f, 1.0f);
}

void Flighteffects::onStart() {
    // The player's comfort settings win over the scene's switches.
    if (const SettingsStore* store = engine().services().get<SettingsStore>()) {
        const Comfort c = Comfort::read(store);
        // The settings can turn an effect off but never turn on one the scene has off.
        Shake = Shake && c.shake;
        Speedeffects = Speedeffects && c.speedEffects;
        Fovchange = Fovchange && c.fovChange;
    }
    enlist();
}
void Flighteffects::onEnable() { enlist(); }

void Flighteffects::enlist() {
    if (PresenterList* list = PresenterList::of(engine())) list->add(*this, *this);
}

void Flighteffects::emit(std::vector<Mote>& into, const Vec3& at, const Vec3& velocity, float spread, int count,
                         const Color& a, const Color& b, float life, float size, float gravity, float drag) {
    // A list stops growing at 400 motes; the rest of a burst is dropped.
    for (int i = 0; i < count && into.size() < 400; ++i) {
        Mote m;
        m.position = at + Vec3(uniform(-0.3f, 0.3f), uniform(-0.2f, 0.2f), uniform(-0.3f, 0.3f));
        // The vertical range leans upward, -0.3 to 1, so bursts rise more than they fall.
        m.velocity = velocity + Vec3(uniform(-1, 1), uniform(-0.3f, 1), uniform(-1, 1)) * spread;
        m.life = life * uniform(0.6f, 1.2f);
        m.size = size * uniform(0.6f, 1.4f);
        m.color = glm::mix(a, b, uniform(0, 1));
        m.gravity = gravity;
        m.drag = drag;
        into.push_back(m);
    }
}

// Ages and moves the motes, then rebuilds the cloud from those still alive. Speed is updated
// before position, so gravity and drag count in the same step.
void Flighteffects::step(std::vector<Mote>& motes, float dt, ParticleCloud& cloud, bool stretched) {
    for (Mote& m : motes) {
        m.age += dt;
        m.velocity.y -= m.gravity * dt;
        // The floor of 0 keeps a large drag * dt from reversing the motion.
        m.velocity *= std::max(0.0f, 1.0f - m.drag * dt);
        m.position += m.velocity * dt;
    }
    // Done before drawing, so the age share k below stays under 1 and the fade cannot go negative.
    motes.erase(std::remove_if(motes.begin(), motes.end(), [](const Mote& m) { return m.age >= m.life; }), motes.end());
    cloud.particles.clear();
    for (const Mote& m : motes) {
        const float k = m.age / m.life;
        ParticleCloud::Particle p;
        p.position = m.position;
        // Points back along the path, as long as the way covered in 0.04 s.
        p.stretch = stretched ? -m.velocity * 0.04f : Vec3(0);
        p.size = m.size * (stretched ? 1.0f : 0.6f + 1.4f * k);  // dust spreads as it fades
        p.color = m.color;
        // Fades in over the first twelfth of a second and out over the whole life.
        p.color.a *= (1.0f - k) * std::min(1.0f, m.age * 12.0f);
        cloud.particles.push_back(p);
    }
}

void Flighteffects::streaks(const Vec3& cameraPos, const Quat& cameraRot, const Vec3& velocity, float dt) {
    const float speed = glm::length(velocity);
    // Nothing below speed 18, half at 40.5 and full from 63.
    const float strength = Speedeffects ? std::clamp((speed - 18.0f) / 45.0f, 0.0f, 1.0f) : 0.0f;
    streakCloud_->particles.clear();
    if (strength <= 0.0f) {
        // Old streaks are dropped too, so none reappear when speed returns.
        streaks_.clear();
        return;
    }
    const Vec3 forward = cameraRot * Vec3(0, 0, 1);
    // Tops the set up to kStreaks; those removed further down are replaced on the next call.
    while (streaks_.size() < kStreaks) {
        Mote m;
        // Ahead of the camera, off its axis so none crosses the middle of the view.
        Vec3 off(uniform(-1, 1), uniform(-1, 1), 0);
        // Points too near the axis are pushed out to 0.5. The small offset keeps an exact zero
        // from being normalized.
        if (glm::length(off) < 0.35f) off = glm::normalize(off + Vec3(0.01f, 0.01f, 0)) * 0.5f;
        // Spread up to 14 to the sides, 8.4 up and down, and 4 to 40 ahead, turned with the
        // camera.
        m.position = cameraPos + cameraRot * Vec3(off.x * kStreakRadius, off.y * kStreakRadius * 0.6f, uniform(4, 40));
        m.life = uniform(0.3f, 0.7f);
        streaks_.push_back(m);
    }
    for (Mote& m : streaks_) {
        m.age += dt;
        const Vec3 rel = m.position - cameraPos;
        // Raising the age past the life lets the erase below remove streaks that are passed, left
        // behind or more than 50 away, for instance after the camera jumps.
        if (m.age > m.life || glm::dot(rel, forward) < 1.0f || glm::length(rel) > 50.0f) m.age = m.life + 1;
    }
    streaks_.erase(std::remove_if(streaks_.begin(), streaks_.end(), [](const Mote& m) { return m.age > m.life; }),
                   streaks_.end());
    for (const Mote& m : streaks_) {
        const float k = m.age / m.life;
        ParticleCloud::Particle p;
        p.position = m.position;
        // The air stands still: a streak is where the flyer's speed drags it over the frame.
        p.stretch = -velocity * (0.05f + 0.06f * strength);
        p.size = 0.012f + 0.03f * strength;
        // The sine brings each streak in and out softly, with at most 0.35 opacity in mid-life.
        p.color = Color(1, 1, 1, 0.35f * strength * std::sin(3.14159f * k));
        streakCloud_->particles.push_back(p);
    }
}

void Flighteffects::sounds(float speed, float clearance, bool stopped, float dt) {
    // The three sources are made together on the first call, so wind_ stands for all of them. Both
    // wind loops start silent and keep running; only their volumes change.
    if (!wind_) {
        auto make = [&](const char* clip, bool loop) {
            AudioSource* a = object().addComponent<AudioSource>();
            a->setPlayOnAwake(false);
            a->setSpatial(false);
            a->setClip(clip);
            a->setLoop(loop);
            a->setVolume(0);
            // The mute state is read once here, when the source is made.
            a->setMute(Soundmanager::Ismute);
            return a;
        };
        wind_ = make("wind", true);
        windFast_ = make("windfast", true);
        passby_ = make("passby", false);
        wind_->play();
        windFast_->play();
    }
    // Grows from 0 at 15 away to 1 at contact; a negative clearance gives 0.
    const float near = clearance >= 0 ? 1.0f - std::clamp(clearance / 15.0f, 0.0f, 1.0f) : 0.0f;
    // Speed 45 with clearance 7.5 gives 0.275 + 0.175 = 0.45. After a stop the target is 0 and is
    // reached at twice the usual rate.
    const float target = stopped ? 0.0f : 0.55f * std::clamp((speed - 10.0f) / 70.0f, 0.0f, 1.0f) + 0.35f * near;
    windVolume_ = approach(windVolume_, target, stopped ? 6.0f : 3.0f, dt);
    // The pitch climbs with speed and near rock: an equal-power crossfade to the higher wind.
    const float high = stopped ? 0.0f : std::clamp(0.8f * (speed - 30.0f) / 50.0f + 0.5f * near, 0.0f, 1.0f);
    windPitch_ = approach(windPitch_, high, 2.0f, dt);
    // Maps 0 to 1 onto a quarter turn. The squares of cosine and sine add up to 1, so halfway both
    // loops play at 0.71 of the volume.
    const float angle = windPitch_ * 1.5707963f;
    wind_->setVolume(windVolume_ * std::cos(angle));
    windFast_->setVolume(windVolume_ * std::sin(angle));
    // Rock rushing by: once each time the clearance closes in under 7 m at speed.
    sincePassby_ += dt;
    // True only on the call where the clearance crosses 7, or where a surface first appears
    // already closer than that.
    const bool closing = clearance >= 0 && clearance < 7.0f && (lastClearance_ < 0 || lastClearance_ >= 7.0f);
    // A crossing that is too slow or within 1.2 s of the last sound is not made up later, since
    // lastClearance_ moves on regardless.
    if (closing && speed > 25.0f && !stopped && sincePassby_ > 1.2f) {
        passby_->setVolume(std::clamp(speed / 80.0f, 0.3f, 1.0f));
        passby_->play();
        sincePassby_ = 0;
    }
    lastClearance_ = clearance;
}

Color Flighteffects::groundColor(const Vec3& at, float reach, const Color& fallback) {
    // The search runs once even when it finds nothing, so a level without terrain is not searched
    // again.
    if (!terrainSought_) {
        terrain_ = engine().findComponent<Terrain>();
        terrainSought_ = true;
    }
    Terrain* t = terrain_.get();
    // A point more than reach above the terrain is taken to be on something else and gets the
    // fallback colour.
    if (!t || at.y - t->heightAt(at) > reach) return fallback;
    return t->groundColorAt(at);
}

void Flighteffects::flash(float dt, bool ring) {
    if (ring && Speedeffects) {
        // The layer is made at the first ring and reused; until the HUD exists there is nothing to
        // draw on.
        if (!flashImage_ && PlayerHud::obj) {
            // Over the whole HUD (a UI object without a rect fills its parent); never takes a press.
            Object* o = engine().createObject("Ringflash", &PlayerHud::obj->object());
            ui::Image* image = o->addComponent<ui::Image>();
            image->raycastTarget = false;
            flashImage_ = image;
        }
        flash_ = 1.0f;
    }
    ui::Image* image = flashImage_.get();
    if (!image) return;
    flash_ = std::max(0.0f, flash_ - dt * 3.0f);  // a third of a second
    // Drawn only while it shows: a full-screen layer costs fill.
    image->object().setActive(flash_ > 0.0f);
    // Opacity starts near 0.32 and falls in a straight line with flash_.
    image->color = Color(1.0f, 0.95f, 0.75f, 0.32f * flash_);
}

void Flighteffects::present(float realSeconds) {
    wing* player = _wing.get();
    if (!player) return;
    // A long frame counts as 0.1 s at most. The time scale slows the effects in slow motion and
    // freezes their movement at 0, but never speeds them up.
    const float dt = std::min(realSeconds, 0.1f) * std::clamp(engine().time().timeScale(), 0.0f, 1.0f);
    time_ += dt;
    // The three clouds are made together, so one test covers them; step needs two of them even
    // when there is no camera.
    if (!streakCloud_) {
        streakCloud_ = object().addComponent<ParticleCloud>();
        sparkCloud_ = object().addComponent<ParticleCloud>();
        dustCloud_ = object().addComponent<ParticleCloud>();
        dustCloud_->emission = 0.35f;
    }
    // Tried again on each call until the wing's Camobj is set and holds a Camera.
    if (!camera_) {
        Object* camObj = player->Camobj.get();
        camera_ = camObj ? camObj->getComponentInChildren<Camera>(true) : nullptr;
    }

    const Transform& body = player->transform();
    const RigidBody* rb = player->thisobj.get();
    const Vec3 velocity = rb ? rb->velocity() : Vec3(0);
    const float speed = glm::length(velocity);

    // Crash: what the body hit thrown up (the ground's own grass, dust or snow; grey rock
    // dust off anything else), a hard shake.
    if (player->Isstop && !wasStopped_) {
        // Runs once per crash, on the first call that sees Isstop.
        const Color ground = groundColor(body.position(), 4.0f, Color(0.62f, 0.58f, 0.52f, 1));
        const Color light = glm::mix(ground, Color(0.92f, 0.92f, 0.95f, 1), 0.35f);
        // Dust is large, slow and long-lived; the darker bits below are small, fall faster and
        // last 1.2 s.
        emit(dust_, body.position(), Vec3(0, 2, 0), 5.0f, 70, Color(Vec3(ground) * 0.85f, 0.9f), Color(Vec3(light), 0.9f),
             1.8f, 0.35f, 3.0f, 1.5f);
        emit(sparks_, body.position(), Vec3(0, 3, 0), 7.0f, 25, Color(Vec3(ground) * 0.7f, 1),
             Color(Vec3(ground) * 0.45f, 1), 1.2f, 0.06f, 9.8f, 0.5f);
        impact_ = 1.0f;
    }
    // Updated on each call, so a respawn that clears Isstop makes the next crash count again.
    wasStopped_ = player->Isstop;

    // A ring: a burst of bright sparks round the flyer and a light flash of the screen.
    const bool ring = rings_ >= 0 && LevelValues::Collectedcirclecount > rings_;
    // A negative rings_ gives no burst, so rings counted before then do not set one off.
    if (ring)
        emit(sparks_, body.position() + body.forward() * 2.0f, velocity * 0.6f, 6.0f, 40, Color(1, 0.93f, 0.35f, 1),
             Color(1, 1, 0.85f, 1), 0.6f, 0.05f, 0.0f, 2.0f);
    // Stored even when the count drops, so a reset only moves the base for the next comparison.
    rings_ = LevelValues::Collectedcirclecount;
    // Called without a ring as well, because the fade is advanced there.
    flash(dt, ring);

    // Booster: a short flame and a trail from the feet.
    if (player->Isbooster && !player->Isstop && Speedeffects) {
        // Behind the body's centre along its forward axis, so the flame follows the flyer's
        // attitude.
        const Vec3 feet = body.position() - body.forward() * 1.1f;
        emit(sparks_, feet, velocity * 0.7f - body.forward() * 6.0f, 0.8f, 4, Color(1, 0.55f, 0.1f, 1),
             Color(1, 0.9f, 0.5f, 1), 0.35f, 0.09f, 0.0f, 3.0f);
    }
    // Sliding on the ground: grass and dust from under the feet.
    if (player->Isground && speed > 2.0f && !player->Isstop) {
        const Vec3 feet = body.position() - Vec3(0, 0.9f, 0);
        // Scales with speed: 10 gives 3 motes per call, and 17 or more gives the maximum of 5.
        const int n = std::clamp(static_cast<int>(speed * 0.3f), 1, 5);
        const Color ground = groundColor(feet, 3.0f, Color(0.3f, 0.55f, 0.2f, 1));
        emit(dust_, feet, Vec3(0, 1.2f, 0) - velocity * 0.2f, 1.2f, n, Color(Vec3(ground) * 0.9f, 0.9f),
             Color(glm::mix(Vec3(ground), Vec3(0.62f, 0.56f, 0.44f), 0.5f), 0.8f), 0.9f, 0.12f, 4.0f, 1.0f);
    }
    // After all emitting, so new motes are drawn on the same call.
    step(sparks_, dt, *sparkCloud_, true);
    step(dust_, dt, *dustCloud_, false);

    Camera* cam = camera_.get();
    // Without a camera the streaks, sounds and shake wait as well.
    if (!cam) return;
    const Transform& ct = cam->transform();
    streaks(ct.position(), ct.rotation(), velocity, dt);

    // Field of view and shake on the drawn view only.
    const float fovTarget = Fovchange && !player->Isstop ? fovBoost(speed, player->Boostervalue) : 0.0f;
    // After a crash the target is 0, so the view eases back instead of jumping.
    fov_ = approach(fov_, fovTarget, 2.5f, dt);
    cam->drawnFovOffset = fov_;

    // Stays at -1 when stopped, on the ground or with nothing within 15, which sounds and
    // shakeAmplitude read as no surface near.
    float clearance = -1.0f;
    if (!player->Isstop && !player->Isground) {
        const PhysicsSystem& physics = PhysicsSystem::of(engine());
        const Vec3 from = body.position();
        // Looks down, ahead and slightly down, and to both sides; the nearest hit counts. The ray
        // length matches the 15 at which the wind and shake begin to react.
        for (const Vec3& dir : {Vec3(0, -1, 0), glm::normalize(body.forward() + Vec3(0, -0.3f, 0)), body.right(),
                                -body.right()}) {
            if (auto hit = physics.rayCast(from, dir, 15.0f, kTerrainMask))
                clearance = clearance < 0 ? hit->distance : std::min(clearance, hit->distance);
        }
    }
    sounds(speed, clearance, player->Isstop, dt);
    // A full impact dies away in about 0.6 s.
    impact_ = std::max(0.0f, impact_ - dt * 1.6f);
    // Fed through approach even when Shake is off, so the value settles at 0.
    shake_ = approach(shake_, Shake ? shakeAmplitude(clearance, speed, player->Isbooster, impact_) : 0.0f, 8.0f, dt);
    const float t = time_;
    // Sines of unrelated speeds keep the wobble from looking like a regular swing; x stays within
    // 1.5 and y within 1.4 before scaling.
    const Vec3 wobble(std::sin(t * 37.0f) + 0.5f * std::sin(t * 71.0f), std::sin(t * 43.0f + 1.0f) + 0.4f * std::sin(t * 89.0f),
                      0.0f);
    cam->drawnShake = wobble * shake_;
    // A shake of 0.4 tilts the view by at most 4.8 degrees.
    cam->drawnTilt = glm::angleAxis(glm::radians(std::sin(t * 29.0f) * shake_ * 12.0f), Vec3(0, 0, 1));
}

void Flighteffects::registerType(TypeRegistry& registry) {
    registry.add<Flighteffects>("Flighteffects")
        .field("_wing", &Flighteffects::_wing)
        .field("Shake", &Flighteffects::Shake)
        .field("Speedeffects", &Flighteffects::Speedeffects)
        .field("Fovchange", &Flighteffects::Fovchange);
}

}  // namespace ws
