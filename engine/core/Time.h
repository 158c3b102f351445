#pragma once

namespace ws {

// The engine's clocks. Inside a physics step deltaTime() is the fixed step.
class Time {
public:
    static constexpr float kFixedStep = 0.02f;
    static constexpr float kMaxFrameTime = 1.0f / 3.0f;
    static constexpr int kMaxStepsPerFrame = 8;

    float deltaTime() const { return delta_; }
    float unscaledDeltaTime() const { return unscaledDelta_; }
    float fixedDeltaTime() const { return kFixedStep; }
    double time() const { return time_; }                  // scaled game time since start
    double unscaledTime() const { return unscaledTime_; }  // real time since start
    float timeScale() const { return timeScale_; }
    void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    long long frameCount() const { return frame_; }
    bool inPhysicsStep() const { return inPhysics_; }
    // Fraction of a step the frame has run past the last physics step (for interpolation).
    float stepFraction() const { return stepFraction_; }
    // Physics steps run since start, the current one included while in a step.
    long long stepCount() const { return steps_; }
    // The physics clock: game time at the end of the current (or last) step, one fixed
    // step per step; time() is the frame's, which a frame's steps share.
    double stepTime() const { return static_cast<double>(steps_) * kFixedStep; }

private:
    friend class Engine;
    float delta_ = 0;
    float unscaledDelta_ = 0;
    double time_ = 0;
    double unscaledTime_ = 0;
    float timeScale_ = 1;
    long long frame_ = 0;
    long long steps_ = 0;
    bool inPhysics_ = false;
    float stepFraction_ = 0;
};

}  // namespace ws
