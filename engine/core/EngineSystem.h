#pragma once

namespace ws {

class Engine;
class Object;
class Component;

// A subsystem that takes part in the frame loop (physics world, input, tweens,
// audio, rendering). Systems run in the order they were added.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void beginFrame(Engine&) {}           // after starts, before physics steps
    virtual void physicsStep(Engine&, float) {}   // after the components' physics step
    virtual void afterUpdate(Engine&) {}          // after delayed calls and routines (tweens)
    virtual void endFrame(Engine&) {}             // after destroys and scene loads
    virtual void objectDestroyed(Engine&, Object&) {}  // before the object is freed
};

}  // namespace ws
