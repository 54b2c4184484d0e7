#pragma once
// Game time: real time scaled by the global time scale. The frame time step
// is capped at 0.333 s of game time; physics steps are 0.02 s of game time.
namespace rh {

struct Time {
    static constexpr float kFixedStep = 0.02f;
    static constexpr float kMaxFrameStep = 0.333f;

    float timeScale = 1.0f;
    float unscaledDeltaTime = 0.0f;
    double gameTime = 0.0;  // seconds of game time since start
    double realTime = 0.0;
    float fixedAccumulator = 0.0f;
    bool inPhysicsStep = false;
    int physicsStepsThisFrame = 0;

    // The frame time step (scaled); inside a physics step, the physics step.
    float deltaTime() const { return inPhysicsStep ? fixedDeltaTime() : frameDelta; }
    float fixedDeltaTime() const { return kFixedStep; }
    float frameDelta = 0.0f;
};

}  // namespace rh
