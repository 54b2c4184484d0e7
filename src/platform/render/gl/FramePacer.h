#pragma once
// Holds the game to one frame per display refresh by its own clock. A
// driver without vsync (or with it off, or one that claims it and does not
// wait, as software renderers do) would otherwise draw as fast as it can and
// take every core it is given. Where vsync does wait, each frame already
// ends on its interval and the pacer sleeps next to nothing.
#include <chrono>

namespace rh::render {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr double kFallbackHz = 60.0;

    // The display's refresh rate; 0 or less (unknown) paces to 60 Hz.
    explicit FramePacer(double refreshHz);

    // After a frame is shown: sleeps until its interval is over. Frames
    // keep to a steady grid; a late frame starts the grid again rather
    // than rushing the next ones to catch up.
    void frameShown();

    Clock::duration interval() const { return interval_; }

private:
    Clock::duration interval_;
    Clock::time_point next_{};
};

}  // namespace rh::render
