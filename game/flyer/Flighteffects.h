#pragma once
#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Presenter.h"

namespace ws {

class AudioSource;
class Camera;
class ParticleCloud;
class Terrain;
class TypeRegistry;
class wing;
namespace ui {
class Image;
}  // namespace ui

// What makes speed and impact felt on screen: wind streaks that lengthen and
// thicken with speed, the field of view widening with speed and more with the
// booster, a light shake near terrain and while boosting, the booster's flame,
// a spark burst and a light flash of the screen at every ring, a burst of the
// ground's own dust, grass or snow and a hard shake at a crash, the same thrown
// up while sliding; the wind's roar rising in loudness and pitch with speed
// and near terrain, and a rush of air when rock passes close. Picture only (a presenter); it never
// moves the camera's transform or lens, only the drawn view, and uses its own
// random numbers, so the game's rules and replays are untouched.
class Flighteffects : public Component, public Presenter {
public:
    // Its fields and methods for content and calls by name (in its .cpp).
    static void registerType(TypeRegistry& registry);
    Ref<wing> _wing;
    // Comfort switches (the player's settings override them at start).
    bool Shake = true;
    bool Speedeffects = true;
    bool Fovchange = true;

    void onStart() override;
    void onEnable() override;
    void present(float realSeconds) override;

    // Degrees added to the drawn field of view at a speed (m/s) and booster factor.
    static float fovBoost(float speed, float boostervalue);
    // Shake amplitude (metres) from terrain clearance (metres, negative: none in range), speed, booster and impact.
    static float shakeAmplitude(float clearance, float speed, bool boosting, float impact);

private:
    struct Mote {
        Vec3 position{0}, velocity{0};
        float age = 0, life = 1, size = 0.1f;
        Color color{1};
        float gravity = 0;
        float drag = 0;
    };
    void enlist();
    void sounds(float speed, float clearance, bool stopped, float dt);
    void streaks(const Vec3& cameraPos, const Quat& cameraRot, const Vec3& velocity, float dt);
    void emit(std::vector<Mote>& into, const Vec3& at, const Vec3& velocity, float spread, int count, const Color& a,
              const Color& b, float life, float size, float gravity, float drag);
    static void step(std::vector<Mote>& motes, float dt, ParticleCloud& cloud, bool stretched);
    // The ground's colour at `at` when it is the ground there (within `reach` metres below), else `fallback`.
    Color groundColor(const Vec3& at, float reach, const Color& fallback);
    void flash(float dt, bool ring);
    float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random_); }

    ParticleCloud* streakCloud_ = nullptr;
    ParticleCloud* sparkCloud_ = nullptr;
    ParticleCloud* dustCloud_ = nullptr;
    std::vector<Mote> streaks_, sparks_, dust_;
    std::minstd_rand random_{17};
    float fov_ = 0, shake_ = 0, impact_ = 0, time_ = 0;
    bool wasStopped_ = false;
    int rings_ = -1;
    Ref<Camera> camera_;
    Ref<Terrain> terrain_;
    bool terrainSought_ = false;
    Ref<ui::Image> flashImage_;
    float flash_ = 0;
    AudioSource* wind_ = nullptr;
    AudioSource* windFast_ = nullptr;
    AudioSource* passby_ = nullptr;
    float windPitch_ = 0;
    float windVolume_ = 0, lastClearance_ = -1, sincePassby_ = 10;
};

}  // namespace ws
