#pragma once
// The game window as the options reach it (DisplayControl): the display's
// sizes, full screen, size and vsync applied to the window at once.
#include "platform/render/DisplayControl.h"
#include "platform/render/gl/Window.h"

namespace rh::app {

class WindowDisplay : public DisplayControl {
public:
    explicit WindowDisplay(render::Window& window) : window_(window) {}

    std::vector<glm::ivec2> resolutions() const override { return window_.displaySizes(); }
    void apply(const VideoSettings& settings) override;
    VideoSettings current() const override { return current_; }

private:
    render::Window& window_;
    VideoSettings current_;
    bool appliedOnce_ = false;
};

}  // namespace rh::app
