#pragma once
// The frame-time overlay PC players expect: F3 shows, in the top-left
// corner, frames per second, the game's update time, the time spent
// submitting the frame to the GPU, the time waiting for it (the buffer
// swap) and the draw calls, averaged over the last half second of wall time; F3 again
// hides it. The update time is measured here (from the frame's start to
// its overlay pass, less the drawing inside it); a runner that draws
// reports the rest after each frame.
#include <chrono>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace rh::app {

class FrameTimeOverlay : public EngineSystem {
public:
    static constexpr const char* kToggleKey = "F3";
    static constexpr double kAveragedSeconds = 0.5;
    static constexpr long kAveragedFrames = 30;

    explicit FrameTimeOverlay(Engine& engine) : engine_(engine) {}

    // What the runner measured of the last frame it drew. Milliseconds;
    // `sceneSubmitMs` is the part of the engine frame spent submitting the
    // scene (it is taken out of the update time).
    struct Drawn {
        double sceneSubmitMs = 0, screensSubmitMs = 0, gpuWaitMs = 0;
        int drawCalls = 0;
    };
    void reportDrawn(const Drawn& d);

    bool shown() const { return shown_; }
    // The lines of the last overlay pass (empty while hidden).
    const std::vector<std::string>& lines() const { return lines_; }

    void frameStarted() override;
    void overlay() override;

private:
    int screenHeight() const;
    using Clock = std::chrono::steady_clock;
    struct Sums {
        double seconds = 0, updateMs = 0, submitMs = 0, gpuMs = 0;
        long frames = 0, drawCalls = 0, drawnFrames = 0;
    };

    Engine& engine_;
    bool shown_ = false;
    Clock::time_point frameStart_{};
    Sums sums_;
    std::vector<std::string> lines_;
};

}  // namespace rh::app
