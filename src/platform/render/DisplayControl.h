#pragma once
// The window as the game's options see it: the sizes the display offers,
// and window or full screen, size and vsync, applied at once. The window's
// runner offers one; a headless run offers a display that only keeps what
// it was given, with a fixed list of sizes.
#include <glm/glm.hpp>
#include <vector>

namespace rh {

struct VideoSettings {
    bool fullscreen = false;
    glm::ivec2 size{1280, 720};  // the window's size, or the full-screen mode
    bool vsync = true;
    bool operator==(const VideoSettings&) const = default;
};

class DisplayControl {
public:
    virtual ~DisplayControl() = default;
    // Distinct sizes, smallest first; never empty.
    virtual std::vector<glm::ivec2> resolutions() const = 0;
    virtual void apply(const VideoSettings& settings) = 0;
    virtual VideoSettings current() const = 0;
};

// No screen: what was applied is kept, and the sizes are those of common
// monitors.
class HeadlessDisplay : public DisplayControl {
public:
    explicit HeadlessDisplay(VideoSettings initial = {}) : current_(initial) {}
    std::vector<glm::ivec2> resolutions() const override {
        return {{1024, 768}, {1280, 720}, {1366, 768}, {1600, 900}, {1920, 1080}};
    }
    void apply(const VideoSettings& settings) override {
        current_ = settings;
        ++applied_;
    }
    VideoSettings current() const override { return current_; }
    int timesApplied() const { return applied_; }

private:
    VideoSettings current_;
    int applied_ = 0;
};

}  // namespace rh
