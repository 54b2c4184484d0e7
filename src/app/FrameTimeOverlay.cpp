#include "app/FrameTimeOverlay.h"

#include <algorithm>
#include <cstdio>

#include "platform/ui/Overlay.h"
#include "platform/ui/UiSystem.h"

namespace rh::app {

namespace {

std::string formatLine(const char* label, double value, const char* unit) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%-10s %6.2f %s", label, value, unit);
    return buf;
}

}  // namespace

int FrameTimeOverlay::screenHeight() const {
    auto* ui = engine_.service<ui::UiSystem>();
    return ui ? ui->screenSize().y : 1080;
}

void FrameTimeOverlay::frameStarted() {
    const auto now = Clock::now();
    // Frames per second are the wall clock's: the window steps the game by a
    // whole 1/fps a frame whatever the frame took, so game time would always
    // read the target rate.
    if (shown_ && frameStart_ != Clock::time_point{})
        sums_.seconds += std::chrono::duration<double>(now - frameStart_).count();
    frameStart_ = now;
    // The lines change twice a second (or every kAveragedFrames frames when
    // the game runs faster than 60 frames a second), once the last frame's
    // drawing is in.
    const bool due = sums_.seconds >= kAveragedSeconds || sums_.frames >= kAveragedFrames;
    if (!shown_ || (!lines_.empty() && !due) || sums_.frames == 0) return;
    const double n = double(sums_.frames);
    // Frames a second are the frames shown; headless, the frames run.
    const double shownFrames = sums_.drawnFrames > 0 ? double(sums_.drawnFrames) : n;
    lines_ = {formatLine("FPS", sums_.seconds > 0 ? shownFrames / sums_.seconds : 0.0, ""),
              formatLine("update", std::max(0.0, sums_.updateMs) / n, "ms")};
    if (sums_.drawnFrames > 0) {
        const double drawn = double(sums_.drawnFrames);
        lines_.push_back(formatLine("render", sums_.submitMs / drawn, "ms"));
        lines_.push_back(formatLine("GPU wait", sums_.gpuMs / drawn, "ms"));
        char calls[64];
        std::snprintf(calls, sizeof calls, "%-10s %6.0f", "draw calls", double(sums_.drawCalls) / drawn);
        lines_.push_back(calls);
    } else {
        lines_.push_back("render     (nothing drawn)");
    }
    sums_ = {};
}

void FrameTimeOverlay::reportDrawn(const Drawn& d) {
    if (!shown_) return;
    // The scene was submitted inside the engine frame just counted as update.
    sums_.updateMs -= d.sceneSubmitMs;
    sums_.submitMs += d.sceneSubmitMs + d.screensSubmitMs;
    sums_.gpuMs += d.gpuWaitMs;
    sums_.drawCalls += d.drawCalls;
    ++sums_.drawnFrames;
}

void FrameTimeOverlay::overlay() {
    if (engine_.input().getKeyDown(kToggleKey)) {
        shown_ = !shown_;
        sums_ = {};
        lines_.clear();
    }
    if (!shown_) return;
    sums_.updateMs += std::chrono::duration<double, std::milli>(Clock::now() - frameStart_).count();
    ++sums_.frames;
    if (lines_.empty()) lines_ = {"FPS        ..."};
    // Down the left edge below the fighter's portrait, clear of the HUD and
    // the banners; a shadow keeps it readable over the crowd.
    const float size = 18.0f;
    glm::vec2 at{14.0f, 0.26f * float(screenHeight())};
    for (const std::string& line : lines_) {
        ui::Overlay::drawText(line, at + glm::vec2(1.5f), {0.0f, 0.0f, 0.0f, 0.85f}, size);
        ui::Overlay::drawText(line, at, {1.0f, 1.0f, 0.35f, 1.0f}, size);
        at.y += ui::Overlay::lineHeight(size);
    }
}

}  // namespace rh::app
