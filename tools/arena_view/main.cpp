// Draws the arena showcase: the ring with two mannequin fighters in guard
// facing each other, a seated crowd and the broadcast camera. Windowed by
// default; with --headless (or --screenshot and no display) it renders
// offscreen and writes the last frame to the screenshot file.
#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>

#include "content/ArenaLighting.h"
#include "content/ArenaShowcase.h"
#include "platform/core/Log.h"
#include "platform/render/Image.h"
#include "platform/render/gl/OffscreenContext.h"
#include "platform/render/gl/Renderer.h"
#include "platform/render/gl/Window.h"

using namespace rh;
using namespace rh::render;

// Sets up in a fixed order: options, then a GL context (window or offscreen), then the renderer,
// then the showcase uploaded through it. A failure in any of these logs a message and returns 1.
// The loop then draws frames until the count runs out or the window is closed.
int main(int argc, char** argv) {
    CLI::App app{"Roundhouse arena viewer"};
    std::string screenshot;
    int frames = 0, width = 1280, height = 720, spectators = 100;
    bool headless = false, fullscreen = false, bindPose = false, orbit = false;
    float yawDegrees = 0.0f;
    app.add_option("--screenshot", screenshot, "write the last frame to this PNG");
    app.add_option("--frames", frames, "frames to draw before quitting (0: until closed)");
    app.add_option("--width", width, "width in pixels")->check(CLI::Range(16, 8192));
    app.add_option("--height", height, "height in pixels")->check(CLI::Range(16, 8192));
    app.add_option("--spectators", spectators, "seated spectators")->check(CLI::Range(0, 5000));
    app.add_option("--camera-yaw", yawDegrees, "turn the broadcast camera about the ring (degrees)");
    std::vector<float> eye, target;
    // Stays empty unless the option is given, and then holds exactly three values, so the size
    // tests in the loop also tell whether it was used.
    app.add_option("--camera-pos", eye, "camera position x y z (default: the broadcast camera)")->expected(3);
    app.add_option("--camera-target", target, "point the camera looks at, x y z")->expected(3);
    app.add_flag("--headless", headless, "render offscreen, no window");
    app.add_flag("--fullscreen", fullscreen, "start fullscreen (Alt+Enter toggles)");
    app.add_flag("--bind-pose", bindPose, "fighters in the bind pose instead of a guard");
    app.add_flag("--orbit", orbit, "circle the camera slowly round the ring");
    // Returns from main here for --help or a bad argument.
    CLI11_PARSE(app, argc, argv);

    // Only the X11 and Wayland variables are looked at, so wherever neither is set, --screenshot
    // alone is enough to go offscreen.
    if (!headless && !screenshot.empty() && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        headless = true;
    // Offscreen there is no window to close, so a count of 0 would never end.
    if (headless && frames <= 0) frames = 1;

    // Declared before the renderer, so that they are destroyed after it and the GL context
    // outlives it.
    std::unique_ptr<Window> window;
    std::unique_ptr<OffscreenContext> offscreen;
    std::string error;
    if (headless) {
        offscreen = OffscreenContext::create(GlApi::Desktop33, &error);
        if (!offscreen) {
            logError("arena_view: no offscreen GL context: " + error);
            return 1;
        }
        logInfo("arena_view: " + offscreen->description());
    } else {
        WindowConfig wc;
        wc.title = "Roundhouse arena";
        wc.width = width;
        wc.height = height;
        wc.fullscreen = fullscreen;
        window = Window::open(wc, &error);
        if (!window) {
            logError("arena_view: no window: " + error);
            return 1;
        }
    }

    auto renderer = Renderer::create({}, &error);
    if (!renderer) {
        logError("arena_view: renderer: " + error);
        return 1;
    }
    ArenaShowcase showcase;
    ShowcaseOptions options;
    options.spectators = spectators;
    options.guard = !bindPose;
    if (!showcase.create(*renderer, options)) {
        logError("arena_view: could not upload the arena");
        return 1;
    }

    FrameView view;
    DrawList list;
    std::vector<SDL_Event> events;
    const auto start = std::chrono::steady_clock::now();
    // With frames at 0 the first condition always holds, and the quit request below is the way
    // out.
    for (int frame = 0; frames <= 0 || frame < frames; ++frame) {
        const float t = std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count();
        if (window) {
            events.clear();
            window->pollEvents(events);
            if (window->quitRequested()) break;
            if (window->minimised()) {
                // Sleeps so that a minimised window polls about 20 times a second instead of
                // spinning. The skipped pass still counts towards --frames.
                SDL_Delay(50);
                continue;
            }
            // Read again on each pass because resizing or toggling fullscreen changes it.
            view.viewport = window->drawableSize();
        } else {
            view.viewport = {width, height};
        }
        showcase.buildFrame(t, view, list);
        // Starts from the broadcast pose on every pass, so the turn below is measured from there
        // and does not pile up from frame to frame.
        view.camera = broadcastCamera();
        if (eye.size() == 3) view.camera.position = glm::vec3(eye[0], eye[1], eye[2]);
        // A new position alone also needs a new aim, and then looks at (0, 1, 0). A target alone
        // keeps the broadcast position and only turns the camera.
        if (target.size() == 3 || eye.size() == 3) {
            const glm::vec3 look =
                target.size() == 3 ? glm::vec3(target[0], target[1], target[2]) : glm::vec3(0, 1, 0);
            view.camera.rotation = lookRotation(view.camera.position, look);
        }
        // At 0.15 radians a second a full circle takes about 42 seconds. The time is wall-clock,
        // so the final angle depends on how long the frames took, not on their number.
        const float yaw = glm::radians(yawDegrees) + (orbit ? t * 0.15f : 0.0f);
        if (yaw != 0.0f) {
            // Turns about the vertical axis through the world origin: 90 degrees takes a camera at
            // (0, 2, 8) to (8, 2, 0).
            const glm::quat turn = glm::angleAxis(yaw, glm::vec3(0, 1, 0));
            view.camera.position = turn * view.camera.position;
            // The turn goes on the left because it acts in world space. The aim swings with the
            // position, so a --camera-target away from the axis is turned too.
            view.camera.rotation = turn * view.camera.rotation;
        }
        renderer->render(view, list);
        if (window) {
            renderer->present(window->drawableSize());
            window->swap();
        }
    }

    const RenderStats& s = renderer->stats();
    logInfo("arena_view: " + std::to_string(s.drawCalls) + " draw calls, " + std::to_string(s.instances) +
            " instances, " + std::to_string(s.triangles) + " triangles, " +
            std::to_string(renderer->msaaSamples()) + "x MSAA");
    // Reads the pixels back while the renderer and its context are still alive; a failed read or
    // write makes the exit code 1.
    if (!screenshot.empty()) {
        Image image;
        if (!renderer->readPixels(image) || !writePng(screenshot, image)) return 1;
        logInfo("arena_view: wrote " + screenshot);
    }
    // Needs the renderer, so it has to run before main's locals are destroyed.
    showcase.destroy(*renderer);
    return 0;
}
