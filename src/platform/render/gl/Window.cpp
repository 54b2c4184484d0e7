/*
 * Opens an SDL window with a GL context and keeps the quit, minimised and fullscreen flags in step
 * with its events. open() takes one reference on SDL's video subsystem, which the destructor gives
 * back together with the window. Polled events pass through handleEvent() before the caller sees
 * them, and swap() presents a frame and then tells the pacer. Size and fullscreen changes meet in
 * chosenSize_: setSize() stores it and setFullscreen() looks for a display mode that matches it.
 */
#include "platform/render/gl/Window.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/render/gl/SdlGl.h"

// SDL's video driver opens a D-Bus connection (screen-saver inhibition and
// input methods) whose library keeps 1 KB for the process's life unless the
// whole of D-Bus is shut down, which SDL leaves to the program and which a
// game must not do for other users of the library. The sanitizer build's
// leak check is told about that one system library's block, nothing else.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif

namespace rh::render {

std::unique_ptr<Window> Window::open(const WindowConfig& config, std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<Window> {
        if (error) *error = why + ": " + SDL_GetError();
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("SDL video");
    // With no display SDL falls back to drivers that show nothing; a window
    // there is only wanted when someone asked for that driver by name.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // SDL_GetHint also sees the environment variable of the same name, so a driver chosen from the
    // shell counts as asked for.
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if ((driver == "offscreen" || driver == "dummy") && !(asked && *asked)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (error) *error = "no display found (SDL has only its '" + driver + "' video driver)";
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window());
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    setSdlGlAttributes(config.api, 0);  // the renderer anti-aliases in its own framebuffer

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    w->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  config.width, config.height, flags);
    if (!w->window_) {
        // The destructor quits the video subsystem only when window_ is set, so this path has to
        // do it here. If the context fails below, the destructor does it.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail("SDL window");
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) return fail("GL context");
    w->windowId_ = SDL_GetWindowID(w->window_);
    w->fullscreen_ = config.fullscreen;
    w->chosenSize_ = {config.width, config.height};
    w->altEnterToggles_ = config.altEnterToggles;
    // Swap interval applies to the current context, which SDL_GL_CreateContext has just made this
    // one.
    w->setVsync(config.vsync);
    w->pacer_ = FramePacer(w->refreshRate());
    // Adding 0.5 before the cast rounds to the nearest whole rate: an interval of 16.67 ms gives
    // 59.99, logged as 60.
    logInfo(std::string("window: ") + SDL_GetCurrentVideoDriver() + " video driver, frames paced to " +
            std::to_string(int(1.0 / std::chrono::duration<double>(w->pacer_.interval()).count() + 0.5)) +
            " Hz");
    return w;
}

Window::~Window() {
    // The context goes before the window it was created for.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

void Window::handleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            quitRequested_ = true;
            break;
        case SDL_WINDOWEVENT:
            // Events of other windows in the process must not close or minimise this one; SDL_QUIT
            // above concerns the whole program and is not filtered.
            if (e.window.windowID != windowId_) break;
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    quitRequested_ = true;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    minimised_ = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    minimised_ = false;
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN:
            // Key repeats are ignored, otherwise holding Alt+Enter would flip the mode over and
            // over. Either Alt key counts.
            if (altEnterToggles_ && !e.key.repeat && e.key.keysym.sym == SDLK_RETURN &&
                (e.key.keysym.mod & KMOD_ALT))
                toggleFullscreen();
            break;
        default:
            break;
    }
}

void Window::pollEvents(std::vector<SDL_Event>& out) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        handleEvent(e);
        out.push_back(e);
    }
}

glm::ivec2 Window::size() const {
    glm::ivec2 s{0};
    SDL_GetWindowSize(window_, &s.x, &s.y);
    return s;
}

glm::ivec2 Window::drawableSize() const {
    glm::ivec2 s{0};
    SDL_GL_GetDrawableSize(window_, &s.x, &s.y);
    return s;
}

void Window::setFullscreen(bool on) {
    Uint32 mode = SDL_WINDOW_FULLSCREEN_DESKTOP;
    // A chosen size that the display offers as a mode is used as that mode.
    if (on && chosenSize_.x > 0) {
        SDL_DisplayMode want{}, got{};
        want.w = chosenSize_.x;
        want.h = chosenSize_.y;
        const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
        // SDL returns the closest mode that is large enough, not necessarily an equal one, hence
        // the comparison. Asking for 1280x720 where only 1920x1080 is listed yields 1920x1080, so
        // the desktop mode stays in use.
        if (SDL_GetClosestDisplayMode(display, &want, &got) && got.w == want.w && got.h == want.h &&
            SDL_SetWindowDisplayMode(window_, &got) == 0)
            mode = SDL_WINDOW_FULLSCREEN;
    }
    if (SDL_SetWindowFullscreen(window_, on ? mode : 0) != 0) {
        logWarning(std::string("window: cannot change fullscreen: ") + SDL_GetError());
        return;
    }
    // Reached only on success, so after a failure the flag still tells the mode the window is in.
    fullscreen_ = on;
}

void Window::setSize(glm::ivec2 size) {
    // Stored first because setFullscreen() picks its display mode from it.
    chosenSize_ = size;
    if (fullscreen_) {
        setFullscreen(true);
        return;
    }
    SDL_SetWindowSize(window_, size.x, size.y);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

std::vector<glm::ivec2> Window::displaySizes() const {
    std::vector<glm::ivec2> sizes;
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    for (int i = 0, n = SDL_GetNumDisplayModes(display); i < n; ++i) {
        SDL_DisplayMode m{};
        if (SDL_GetDisplayMode(display, i, &m) != 0) continue;
        glm::ivec2 s{m.w, m.h};
        // Modes that differ only in refresh rate or pixel format share a size, which is listed
        // once.
        if (std::find(sizes.begin(), sizes.end(), s) == sizes.end()) sizes.push_back(s);
    }
    if (sizes.empty()) {
        SDL_DisplayMode desk{};
        if (SDL_GetDesktopDisplayMode(display, &desk) == 0) sizes.push_back({desk.w, desk.h});
    }
    if (sizes.empty()) sizes.push_back(size());
    std::sort(sizes.begin(), sizes.end(), [](glm::ivec2 a, glm::ivec2 b) {
        // Orders by area, then by width when areas tie: 800x600 (480000) comes before 1280x720
        // (921600).
        return a.x * a.y != b.x * b.y ? a.x * a.y < b.x * b.y : a.x < b.x;
    });
    return sizes;
}

void Window::setVsync(bool on) {
    // Holds what was asked for, even if the driver refuses it below.
    vsync_ = on;
    // Adaptive vsync first when asked for; not every driver has it.
    if (on && SDL_GL_SetSwapInterval(-1) == 0) return;
    // Reached with vsync off, or when the adaptive interval -1 was refused and plain vsync is
    // tried instead.
    if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0)
        logWarning(std::string("window: swap interval not supported: ") + SDL_GetError());
}

void Window::setTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

void Window::makeCurrent() { SDL_GL_MakeCurrent(window_, context_); }

void Window::swap() {
    SDL_GL_SwapWindow(window_);
    pacer_.frameShown();
}

double Window::refreshRate() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0.0;
    return mode.refresh_rate;
}

}  // namespace rh::render
