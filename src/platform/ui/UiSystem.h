#pragma once
// The engine side of the UI: knows the screen size, starts the overlay's
// frame before the overlay pass, and after it lays the canvases out and
// calls the drawing hook when one is installed.
// Install once per engine; the engine owns it.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>

#include "platform/core/Engine.h"

namespace rh::ui {

class UiSystem : public EngineSystem {
public:
    explicit UiSystem(Engine& engine) : engine_(engine) {}
    // Adds the system to the engine and registers it as a service; returns
    // the installed one when there already is one.
    static UiSystem& install(Engine& engine);

    // Drawable size in pixels; pointer positions use the same pixels.
    void setScreenSize(glm::ivec2 size) { screen_ = glm::max(size, glm::ivec2(1)); }
    glm::ivec2 screenSize() const { return screen_; }

    // Called after the frame's overlay pass with the screen size.
    std::function<void(Engine&, glm::ivec2)> drawHook;

    void render() override;
    void overlay() override;

    // Whether a layout pass is due before the rectangles are read: none has
    // run since the last frame's overlay pass.
    bool layoutStale() const { return stale_; }
    void markLaidOut() { stale_ = false; }
    // Counts the frames' overlay passes.
    std::uint64_t framePass() const { return pass_; }

private:
    Engine& engine_;
    glm::ivec2 screen_{1920, 1080};
    bool stale_ = true;
    std::uint64_t pass_ = 0;
};

}  // namespace rh::ui
