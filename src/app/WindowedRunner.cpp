#include "app/WindowedRunner.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "app/CatchUpSteps.h"
#include "app/FightReplay.h"
#include "app/FrameTimeOverlay.h"
#include "app/GameHost.h"
#include "app/HeadlessRunner.h"
#include "app/PointerRouting.h"
#include "app/WindowDisplay.h"
#include "common/PrefKeys.h"
#include "content/ArenaView.h"
#include "platform/core/EngineRunner.h"
#include "platform/core/Log.h"
#include "platform/input/sdl/SdlInput.h"
#include "platform/input/sdl/SdlWebBrowser.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/Image.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/gl/OffscreenContext.h"
#include "platform/render/gl/Renderer.h"
#include "platform/render/gl/Window.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/gl/UiRenderer.h"

namespace rh::app {

namespace {

// A failed read and a failed write are logged alike. The F12 key ignores the result, while a
// requested screenshot turns it into the exit status.
bool saveFrame(render::Renderer& renderer, const std::string& path) {
    render::Image image;
    if (!renderer.readPixels(image) || !render::writePng(path, image)) {
        logError("could not write screenshot " + path);
        return false;
    }
    logInfo("screenshot written to " + path);
    return true;
}

// The UI over the finished 3D frame, so screenshots show it too.
void drawScreens(render::Renderer& renderer, ui::UiRenderer* ui, Engine& engine, glm::ivec2 size) {
    if (!ui) return;
    renderer.bindOutput();
    ui->draw(engine, size.x, size.y);
}

// The game with its renderer, its render system and its screens, on the
// current GL context (a window's or an offscreen one).
struct DrawnGame {
    // The order of these members matters: they are destroyed from last to first, so the screens
    // and the view go before the host, and the renderer that the view draws with goes last.
    std::unique_ptr<render::Renderer> renderer;
    std::unique_ptr<GameHost> host;
    std::unique_ptr<RenderSystem> view;
    std::unique_ptr<ui::UiRenderer> screens;

    // The engine was given a bare pointer to the view, which is destroyed before the host, so it
    // has to be taken out here while both still exist. Either may be null when start() gave up
    // early.
    ~DrawnGame() {
        if (host && view) host->engine().removeSystem(view.get());
    }

    // Null with a message printed when the renderer or the game cannot start.
    static std::unique_ptr<DrawnGame> start(const AppOptions& options) {
        std::string err;
        auto g = std::make_unique<DrawnGame>();
        g->renderer = render::Renderer::create({}, &err);
        if (!g->renderer) {
            std::fprintf(stderr, "roundhouse: cannot start the renderer: %s\n", err.c_str());
            return nullptr;
        }
        g->host = std::make_unique<GameHost>(options);
        if (!g->host->boot(err)) {
            std::fprintf(stderr, "roundhouse: %s\n", err.c_str());
            return nullptr;
        }
        EngineRunner& engine = g->host->engine();
        g->view = std::make_unique<RenderSystem>(engine, *g->renderer);
        addArenaDrawers(*g->view);
        g->view->setViewport({options.width, options.height});
        // Added only after a successful boot; the engine does not own the view, g does.
        engine.addSystem(g->view.get());
        g->host->setRendering(true);
        // Missing screens do not stop the game: the pointer stays null and drawScreens then does
        // nothing.
        g->screens = ui::UiRenderer::create(render::GlApi::Desktop33, engine.assetDir(), &err);
        if (!g->screens) logError("the screens cannot be drawn: " + err);
        return g;
    }

    void drawScreens(glm::ivec2 size) {
        rh::app::drawScreens(*renderer, screens.get(), host->engine(), size);
    }
};

// A pointer event as a script line in the run's own window pixels (what a
// headless replay at that resolution uses).
InputEvent recordedPointer(const PointerEvent& p, glm::ivec2 windowSize, const AppOptions& options) {
    InputEvent e;
    // Any kind other than Down or Move is recorded as a release.
    e.kind = p.kind == PointerEvent::Kind::Down   ? InputEvent::Kind::Press
             : p.kind == PointerEvent::Kind::Move ? InputEvent::Kind::Drag
                                                  : InputEvent::Kind::Release;
    // With options of 1280x720 and a window resized to 1920x1080 the scale is 2/3, so (960, 540)
    // is recorded as (640, 360). The origin stays top left, because ScriptPlayer flips y itself on
    // replay. The lower bound of 1 prevents a division by zero.
    glm::vec2 scale =
        glm::vec2(options.width, options.height) / glm::vec2(glm::max(windowSize, glm::ivec2(1)));
    e.position = p.position * scale;
    e.finger = p.id;
    return e;
}

// Frames a skipped replay runs between two drawn ones: quick, and the
// window still answers.
constexpr int kSkipFramesPerShownFrame = 240;

// Local time to the second, without a directory, so the picture lands in the working directory.
std::string timestampedShotName() {
    char buf[64];
    std::time_t t = std::time(nullptr);
    std::strftime(buf, sizeof buf, "roundhouse-%Y%m%d-%H%M%S.png", std::localtime(&t));
    return buf;
}

}  // namespace

int runWindowed(const AppOptions& options) {
    render::WindowConfig wc;
    wc.width = options.width;
    wc.height = options.height;
    wc.fullscreen = options.fullscreen;
    std::string err;
    auto window = render::Window::open(wc, &err);
    if (!window) {
        AppOptions headless = options;
        headless.headless = true;
        if (!headless.screenshot.empty()) {
            std::fprintf(stderr, "roundhouse: %s; rendering the screenshot offscreen\n", err.c_str());
            return runScreenshot(headless);
        }
        // As `make play` does: the computer plays a whole match on both sides.
        std::fprintf(stderr,
                     "roundhouse: %s; playing a headless match instead (the computer on both sides)\n",
                     err.c_str());
        if (headless.scene.empty()) headless.scene = "OfflineFight";
        headless.aiBoth = true;
        if (headless.dumpFile.empty()) headless.report = "json";
        return runHeadless(headless);
    }
    auto game = DrawnGame::start(options);
    if (!game) return 1;
    GameHost& host = *game->host;
    EngineRunner& engine = host.engine();
    SdlWebBrowser browser;
    engine.setService<WebBrowser>(&browser);
    render::Renderer& renderer = *game->renderer;
    RenderSystem& view = *game->view;
    SdlInput input(engine.input());
    {
        std::string mapErr;
        const int mapped =
            SdlInput::addPadMappings(engine.assetDir() + "/settings/gamecontrollerdb.txt", mapErr);
        if (mapped < 0) logWarning("pads: " + mapErr);
    }
    // The video options the player chose, unless the command line says otherwise.
    WindowDisplay display(*window);
    display.apply(host.launchVideo());
    engine.setService<DisplayControl>(&display);
    // A replay plays its recording alone: the devices only quit, skip nothing.
    const bool replaying = !options.replay.empty();
    // Window pixels, origin top left -> drawable pixels, origin bottom left.
    input.onPointer([&](const PointerEvent& p) {
        if (auto* recorder = host.recorder()) recorder->add(recordedPointer(p, window->size(), options));
        routePointer(engine, p, window->size(), window->drawableSize());
    });
    // The game steps by whole frames of 1/fps, as a recording's replay does:
    // so every fight can be replayed exactly from what the run received.
    const float recordStep = 1.0f / options.fps;
    float owed = 0.0f;

    Uint64 last = SDL_GetPerformanceCounter();
    const double freq = double(SDL_GetPerformanceFrequency());
    while (!engine.quitRequested()) {
        window->pollEvents([&](const SDL_Event& e) {
            if (e.type == SDL_KEYDOWN && !e.key.repeat) {
                if (e.key.keysym.sym == SDLK_F11) {
                    // For this run only: the options are where full screen is kept.
                    VideoSettings v = display.current();
                    v.fullscreen = !window->fullscreen();
                    display.apply(v);
                }
                if (e.key.keysym.sym == SDLK_F12) saveFrame(renderer, timestampedShotName());
            }
            // While the last fight replays, a key, a pad button or a click skips it.
            const bool replayingFight = host.replay().replaying();
            if (replayingFight &&
                ((e.type == SDL_KEYDOWN && !e.key.repeat) || e.type == SDL_CONTROLLERBUTTONDOWN ||
                 e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_FINGERDOWN))
                host.replay().skipReplay();
            input.setDevicesOnly(replaying || replayingFight);
            input.handle(e, window->size());
        });
        if (window->quitRequested()) break;
        Uint64 now = SDL_GetPerformanceCounter();
        float dt = float(double(now - last) / freq);
        last = now;
        view.setViewport(window->drawableSize());
        view.setEnabled(!window->minimised());
        view.spent().setOn(host.frameTimes().shown());
        ui::UiSystem::install(engine).setScreenSize(window->drawableSize());
        if (auto* script = host.script()) script->setWindowSize(window->size());
        const double sceneBefore = view.spent().seconds();
        if (recordStep > 0.0f) {
            runOwedSteps(
                owed, dt, recordStep,
                [&](bool drawn) {
                    view.setEnabled(drawn && !window->minimised());
                    host.frame(recordStep);
                },
                [&] { return !host.failed(); });
            // A skipped replay runs to its end undrawn, a slice per shown frame.
            for (int n = 0; host.replay().skipping() && n < kSkipFramesPerShownFrame && !host.failed(); ++n) {
                view.setEnabled(false);
                host.frame(recordStep);
            }
            view.setEnabled(!window->minimised());
        } else {
            host.frame(dt);
        }
        if (host.failed()) {
            std::fprintf(stderr, "roundhouse: %s\n", host.error().c_str());
            return 1;
        }
        if (window->minimised()) {
            SDL_Delay(50);
            continue;
        }
        using Ms = std::chrono::duration<double, std::milli>;
        const auto t0 = std::chrono::steady_clock::now();
        game->drawScreens(window->drawableSize());
        renderer.present(window->drawableSize());
        const auto t1 = std::chrono::steady_clock::now();
        // The swap waits for the GPU to finish the frame (and, with vsync, for the display).
        window->swap();
        const auto t2 = std::chrono::steady_clock::now();
        FrameTimeOverlay::Drawn drawn;
        drawn.sceneSubmitMs = 1000.0 * (view.spent().seconds() - sceneBefore);
        drawn.screensSubmitMs = Ms(t1 - t0).count();
        drawn.gpuWaitMs = Ms(t2 - t1).count();
        drawn.drawCalls = view.stats().drawCalls + (game->screens ? game->screens->stats().drawCalls : 0);
        host.frameTimes().reportDrawn(drawn);
        if (!options.screenshot.empty() && options.frames >= 0 && host.framesRun() >= options.frames)
            return saveFrame(renderer, options.screenshot) ? 0 : 1;
        if (options.frames >= 0 && host.framesRun() >= options.frames) break;
    }
    return 0;
}

int runScreenshot(const AppOptions& options) {
    std::string err;
    auto context = render::OffscreenContext::create(render::GlApi::Desktop33, &err);
    if (!context) {
        std::fprintf(stderr, "roundhouse: no offscreen GL context: %s\n", err.c_str());
        return 1;
    }
    // Needs the context above to be current, and is destroyed before it.
    auto game = DrawnGame::start(options);
    if (!game) return 1;
    GameHost& host = *game->host;
    RenderSystem& view = *game->view;
    const long frames = options.frames >= 0 ? options.frames : 60;
    // Only the last frame needs drawing.
    view.setEnabled(false);
    while (host.framesRun() < frames) {
        // With 60 frames, drawing is switched on once 59 have run.
        view.setEnabled(host.framesRun() + 1 == frames);
        host.frame();
        if (host.failed()) {
            std::fprintf(stderr, "roundhouse: %s\n", host.error().c_str());
            return 1;
        }
    }
    game->drawScreens({options.width, options.height});
    return saveFrame(*game->renderer, options.screenshot) ? 0 : 1;
}

}  // namespace rh::app
