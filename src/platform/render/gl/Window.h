#pragma once
// The game window: an SDL window with an OpenGL 3.3 core (or ES 3.0)
// context. It keeps its own state up to date from window events (size,
// minimised, close) and hands every event on to the input system through
// pollEvents. SDL types stay in this header and in input code.
#include <SDL.h>

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/gl/FramePacer.h"
#include "platform/render/gl/GlApi.h"

namespace rh::render {

struct WindowConfig {
    std::string title = "Roundhouse";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;  // borderless desktop-sized
    bool resizable = true;
    bool vsync = true;
    bool hidden = false;          // create without showing (tools)
    bool altEnterToggles = true;  // Alt+Enter switches fullscreen
    GlApi api = GlApi::Desktop33;
};

class Window {
public:
    // Null when SDL or the GL context cannot be set up; `error` says why.
    static std::unique_ptr<Window> open(const WindowConfig& config, std::string* error = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Appends every pending event to `out` after updating the window's own
    // state from it. Call once per frame.
    void pollEvents(std::vector<SDL_Event>& out);
    // The same, for callers that want a callback per event.
    template <class F>
    void pollEvents(F&& onEvent) {
        scratch_.clear();
        pollEvents(scratch_);
        for (const SDL_Event& e : scratch_) onEvent(e);
    }

    // The close button, Alt+F4 or SDL_QUIT asked the game to stop.
    bool quitRequested() const { return quitRequested_; }
    void clearQuitRequest() { quitRequested_ = false; }
    // Nothing to draw while minimised; the frame loop can skip rendering.
    bool minimised() const { return minimised_; }

    glm::ivec2 size() const;          // window size in screen coordinates
    glm::ivec2 drawableSize() const;  // framebuffer size in pixels (HiDPI aware)

    bool fullscreen() const { return fullscreen_; }
    void setFullscreen(bool on);
    void toggleFullscreen() { setFullscreen(!fullscreen_); }
    void setVsync(bool on);
    bool vsync() const { return vsync_; }
    // Windowed: the window's size, centred again. Full screen: the display
    // mode of that size, or the desktop's when the display has none.
    void setSize(glm::ivec2 size);
    // The sizes the window's display offers, smallest first (the desktop's
    // size when it lists no modes).
    std::vector<glm::ivec2> displaySizes() const;
    void setTitle(const std::string& title);

    void makeCurrent();
    // Shows the frame, then waits out the rest of its display refresh.
    void swap();
    // The display's refresh rate in Hz; 0 when SDL does not know it.
    double refreshRate() const;
    const FramePacer& pacer() const { return pacer_; }

    // Feeds one event through the window's own handling (tests use it).
    void handleEvent(const SDL_Event& e);

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::uint32_t windowId_ = 0;
    bool quitRequested_ = false;
    bool minimised_ = false;
    bool fullscreen_ = false;
    bool vsync_ = true;
    glm::ivec2 chosenSize_{0};  // the size asked for, windowed or full screen
    bool altEnterToggles_ = true;
    std::vector<SDL_Event> scratch_;
    FramePacer pacer_{0.0};
};

}  // namespace rh::render
