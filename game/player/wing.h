#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/player/FlightModel.h"

namespace ws {

class Object;
class Animator;
class RigidBody;
class TypeRegistry;
class PlayerHud;
class Virtualjoystick;
class Ingamesoundmanger;
class PlayerCamera;
class Camera;
class Collider;

// The last ground probe hit, kept across frames: handles, so a collider, body or
// object destroyed since reads as absent instead of dangling.
struct KeptRayHit {
    Ref<Collider> collider;
    Ref<RigidBody> body;  // null for a static collider
    Ref<Object> object;
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;

    KeptRayHit() = default;
    explicit KeptRayHit(const PhysicsRayHit& hit);
};

// The player's flight controller: owns the player's rigid body and flies it on
// every physics step from the joystick, with the booster, stunts, parachute and
// ground handling. Everything else in a level acts on this one component.
class wing : public Component {
public:
    // Its fields and methods for content and calls by name (in its .cpp).
    static void registerType(TypeRegistry& registry);
    inline static Ref<wing> obj;
    // Camera blend rate chosen by the flight pose; 1.5 until the first flight step of the run.
    inline static float _camdownvalue = 1.5f;

    // Scene references (the HUD, joystick and sound manager are replaced from
    // their shared instances at set-up when those exist).
    Ref<PlayerHud> _UIcontrolobj;
    Ref<Virtualjoystick> _virtualjoystick;
    Ref<Ingamesoundmanger> _Ingamsoundmanger;
    Ref<PlayerCamera> _camfollow;  // the follow camera stores itself here
    Ref<Object> Camobj;         // the follow camera's object, written by the camera
    Ref<Animator> _charanim;
    Ref<Object> Parentobj;
    Ref<Object> _Directionobj;
    Ref<Object> _Playeranim;
    Ref<Object> Checkjumprayobj;
    std::vector<Ref<Object>> _wingobjs;  // two per character; 0 and 1 also flex
    Ref<Object> _Parachuteobj;
    Ref<Object> _camobj;
    Ref<Object> _camobjnormalobj;
    Ref<Object> _parachutecampos;
    Ref<Object> _lookobj;
    Ref<Object> _pelvisobj;
    Ref<Object> _fpscamview;
    Ref<Object> Headpospobj;
    std::vector<Ref<Object>> Stuntcamposobjs;
    std::vector<Ref<Object>> Checkcrashobjs;
    std::vector<Ref<RigidBody>> Ragdolls;

    // Tuning values and run-time state.
    float Speed = 10000.0f;
    float Assignspeed = 0.0f;
    float Boostervalue = 1.0f;
    float Boosterincrementvalue = 0.0f;
    float Boostertime = 0.0f;
    float Stunticontimevalue = 3.0f;
    float Stunticontime = 0.0f;
    int Flycount = 1;
    float _Horizontal = 0.0f;
    float _Vertical = 0.0f;
    Vec3 Addrot{0.0f};
    Vec3 _Direction{0.0f};
    float Initialroty = 0.0f;
    // Dive angle (degrees below the horizon) of the direction probe at the last wingsuit
    // step, which the descent under the canopy keeps.
    float Canopydive = 0.0f;
    float diff = 0.15f;
    float val = flight::kStartAngle;  // dive angle of the direction probe, degrees
    bool Isjoystickcontrol = true;
    bool Isstartnow = false;
    bool Isground = false;
    bool Isstop = false;
    bool Isstuntnow = false;
    bool Isbooster = false;
    bool Iscontinuenow = false;
    Ref<RigidBody> thisobj;
    Vec3 _Stuntcampos{0.0f};
    KeptRayHit hit;
    int Flyraycount = 0;

    void onCreate() override;
    void onStart() override;
    void onPhysicsStep() override;

    // Under the canopy: the heading of `probe` (of `fallback` when the probe points
    // straight up or down) at `dive` degrees below the horizon.
    static Vec3 canopyDirection(const Vec3& probe, const Vec3& fallback, float dive);

    // Flight helpers.
    void Applyforce(float dir);
    void Resetall();
    void Scalewings(int wingnumber, float scalevalue);
    void Disablewings(bool status);
    void Ragdollstatus(bool status);
    void Setdirectionobj(float value);

    // Launch, ground and ramps.
    void Makeidlenow();
    void Jump(float Scaleyvalue);
    void Groundposition();

    // Stunts and booster.
    void Enableboosternow();
    void Stuntnow();
    void Finishedstunt();

    // Parachute.
    void Enableparachutenow();
    void Disableparachute();

    // Crash and respawn.
    void Crashnow();
    void Disablecrashobjs();
    void Enablecrashobjs();
    void Savepointreset();

private:

    void Move();
    void Checkanimations();
    // Reached by delayed calls or animation content by name.
    void Makecamstable();
    void Makecontinuenow();
    void Enablerigidbody();
    void Checkgroundhit();
    void Makeboosterfalse();
    void Startnow();

    // The ragdoll's limbs are carried by the character (kinematic, under its model) until
    // a crash lets them go: then they fall on their own, joined to each other, and a
    // respawn carries them again in the pose they had.
    struct LimbHome {
        Ref<RigidBody> limb;
        Ref<Object> parent;
        Vec3 position{0.0f};
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    std::vector<LimbHome> limbHomes_;  // empty while the limbs are carried
    void loosenLimbs();
    void carryLimbs();

    // Raises a lean pose unless it is already up (step 3 of the lean logic).
    void lean(const char* name, int wingnumber, float scalevalue, float camdown, int sound);
    bool animBool(const char* name) const;
    void setAnimBool(const char* name, bool value);
    // The key went down since the last physics step: one step sees each press.
    bool keyDown(const std::string& key) const;
    // The player's keys for the booster and the parachute, read at level start.
    std::string boostKey_ = "B";
    std::string parachuteKey_ = "Space";
    // The follow camera's lens, on the camera object or its offset child.
    Camera& cameraLens() const;
};

}  // namespace ws
