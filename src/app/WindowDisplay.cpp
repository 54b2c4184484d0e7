/*
 * Applies video settings to the window: all of them on the first call, later only those that
 * changed.
 */
#include "app/WindowDisplay.h"

namespace rh::app {

void WindowDisplay::apply(const VideoSettings& settings) {
    const bool first = !appliedOnce_;
    appliedOnce_ = true;
    if (first || settings.size != current_.size) window_.setSize(settings.size);
    if (first || settings.fullscreen != window_.fullscreen()) window_.setFullscreen(settings.fullscreen);
    if (first || settings.vsync != current_.vsync) window_.setVsync(settings.vsync);
    current_ = settings;
    // Read back from the window, so current() gives its actual state even if the switch did not
    // happen.
    current_.fullscreen = window_.fullscreen();
}

}  // namespace rh::app
