#pragma once
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/tween/PathCurve.h"
#include "game/tween/TweenParams.h"

namespace ws {

class Component;
class Engine;
class Object;
class Tintable;
class VolumeControl;

// Runs every tween of an engine once per frame, after the frame updates and
// delayed calls. Game code starts tweens through Tween; this is the engine side.
//
// A tween waits its delay, then reads its start value and runs. When it starts
// it ends every tween of the same kind (move, rotate, scale, colour, audio) on
// its object that was requested before it, running or still waiting, without
// their completions. So a later request wins, while a delayed follow-up (shrink,
// then grow after the shrink's duration) still lets the first one finish.
// Tweens run whether their object is active or not; a destroyed object's tweens end silently.
class Tweener : public EngineSystem {
public:
    enum class Op : uint8_t { Move, Path, Rotate, RotateBy, Scale, Punch, Colour, Fade, Volume, Value };

    struct Request {
        Op op = Op::Move;
        Vec4 to{0.0f};
        Vec4 from{0.0f};       // value tweens only; the others read it at the start
        uint8_t axes = 0b111;  // bit i: axis i is tweened
        std::vector<Vec3> path;
        TweenCall onUpdate;    // value tweens: called every frame with the current value
        TweenParams params;
    };

    // Adds the engine's tween system, replacing one added before.
    static Tweener& install(Engine& engine);
    // The engine's tween system, added on first use. Installing it at start-up
    // keeps it out of the way of other systems' frame hooks.
    static Tweener& of(Engine& engine);

    void add(Object& object, Request request);
    // Ends every tween of the object where it stands, without completions.
    void stop(Object& object);
    size_t count(const Object& object) const;  // running or waiting
    size_t size() const { return live_; }

    void afterUpdate(Engine& engine) override;

private:
    enum class Kind : uint8_t { Move, Rotate, Scale, Colour, Audio, None };
    static constexpr uint32_t kNoChannel = UINT32_MAX;

    // A component whose colour or volume is tweened, with its own start value.
    struct Target {
        Ref<Component> component;
        Tintable* tint = nullptr;
        VolumeControl* volume = nullptr;
        Vec4 start{0.0f};
    };

    struct Running {
        uint64_t id = 0;
        Ref<Object> object;
        Op op = Op::Move;
        uint8_t axes = 0b111;
        Ease ease = Ease::OutExpo;
        bool local = false;
        bool realtime = false;
        bool pingPong = false;
        bool started = false;
        bool forward = true;
        bool dead = false;
        bool reportedMissing = false;
        uint32_t channel = kNoChannel;
        float delay = 0;
        float duration = 0;
        float clock = 0;  // seconds into the current pass, its delay included
        Vec4 from{0.0f};
        Vec4 to{0.0f};
        PathCurve path;
        std::vector<Target> targets;
        TweenCall onUpdate;
        TweenCall onComplete;
    };

    // Tweens of one kind on one object. `floor`: tweens with a lower id are replaced.
    struct Channel {
        const Object* object = nullptr;
        Kind kind = Kind::None;
        uint64_t floor = 0;
        uint32_t users = 0;
    };

    static Kind kindOf(Op op);
    uint32_t acquireChannel(const Object& object, Kind kind);
    void releaseChannel(uint32_t index);
    void kill(Running& t);
    void begin(Running& t, Object& object);
    void apply(Running& t, Object& object, float linear, float eased);
    void callUpdate(size_t index, float value);
    void complete(size_t index);

    std::vector<Running> tweens_;  // in request order
    std::vector<Channel> channels_;
    std::vector<uint32_t> freeChannels_;
    std::map<std::pair<const Object*, Kind>, uint32_t> channelIndex_;
    uint64_t nextId_ = 1;
    size_t live_ = 0;
    bool anyDead_ = false;
};

}  // namespace ws
