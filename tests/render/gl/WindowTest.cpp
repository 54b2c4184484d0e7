/*
 * Opens a hidden 320 by 200 window and checks its size, its answers to SDL events, its fullscreen
 * toggle and the pace of its swaps. Several tests build an event by hand, give it straight to
 * handleEvent and read the window's flags back; the polling test goes through SDL's own queue
 * instead. The window tests share a fixture that opens a fresh window for each test, while the
 * FramePacer test needs no window.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "platform/render/gl/Window.h"

namespace rh::render {
namespace {

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        WindowConfig c;
        c.width = 320;
        c.height = 200;
        c.hidden = true;
        std::string error;
        window_ = Window::open(c, &error);
        // A skip in SetUp also keeps the test body from running, so the tests can use window_
        // without a null check.
        if (!window_) GTEST_SKIP() << "no window can be opened here: " << error;
    }
    SDL_Event windowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        // The id is that of the window whose GL context is current, so this relies on the opened
        // window's context being current.
        e.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
        return e;
    }
    std::unique_ptr<Window> window_;
};

TEST_F(WindowTest, OpensAtTheRequestedSize) {
    EXPECT_EQ(window_->size(), glm::ivec2(320, 200));
    EXPECT_GT(window_->drawableSize().x, 0);
    EXPECT_FALSE(window_->quitRequested());
    EXPECT_FALSE(window_->fullscreen());
}

TEST_F(WindowTest, CloseAndQuitAskTheGameToStop) {
    window_->handleEvent(windowEvent(SDL_WINDOWEVENT_CLOSE));
    EXPECT_TRUE(window_->quitRequested());
    // Cleared in between, so that the second check can only pass through SDL_QUIT itself.
    window_->clearQuitRequest();
    EXPECT_FALSE(window_->quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    window_->handleEvent(quit);
    EXPECT_TRUE(window_->quitRequested());
}

TEST_F(WindowTest, TracksMinimisedUntilRestored) {
    window_->handleEvent(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(window_->minimised());
    window_->handleEvent(windowEvent(SDL_WINDOWEVENT_RESTORED));
    EXPECT_FALSE(window_->minimised());
}

TEST_F(WindowTest, EventsOfOtherWindowsAreIgnored) {
    SDL_Event e = windowEvent(SDL_WINDOWEVENT_CLOSE);
    e.window.windowID += 100;
    window_->handleEvent(e);
    EXPECT_FALSE(window_->quitRequested());
}

TEST_F(WindowTest, PollHandsEveryEventOnToTheCaller) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_SPACE;
    ASSERT_EQ(SDL_PushEvent(&key), 1);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    std::vector<SDL_Event> events;
    window_->pollEvents(events);
    // The list is searched, not compared whole, because SDL may have queued events of its own.
    bool sawKey = false, sawQuit = false;
    for (const SDL_Event& e : events) {
        sawKey = sawKey || (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_SPACE);
        sawQuit = sawQuit || e.type == SDL_QUIT;
    }
    EXPECT_TRUE(sawKey);
    EXPECT_TRUE(sawQuit);
    EXPECT_TRUE(window_->quitRequested());
}

TEST_F(WindowTest, AltEnterTogglesFullscreen) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_RETURN;
    e.key.keysym.mod = KMOD_LALT;
    window_->handleEvent(e);
    EXPECT_TRUE(window_->fullscreen());
    window_->handleEvent(e);
    EXPECT_FALSE(window_->fullscreen());
    e.key.keysym.mod = KMOD_NONE;  // Enter alone is game input
    window_->handleEvent(e);
    EXPECT_FALSE(window_->fullscreen());
}

// Whether or not the driver's vsync waits, frames come no faster than the
// display refreshes (60 Hz where it does not say).
TEST_F(WindowTest, FramesArePacedToTheDisplaysRefresh) {
    const double hz = window_->refreshRate() > 0 ? window_->refreshRate() : 60.0;
    EXPECT_NEAR(std::chrono::duration<double>(window_->pacer().interval()).count(), 1.0 / hz, 1e-6);
    window_->setVsync(false);
    constexpr int kFrames = 30;
    // One swap before the clock starts, so the loop is timed from a frame already shown.
    window_->swap();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) window_->swap();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // One interval of slack: at 60 Hz, 30 swaps must take at least 29 / 60, about 0.483 s.
    EXPECT_GE(seconds, (kFrames - 1) / hz) << kFrames << " frames in " << seconds << " s";
}

TEST(FramePacer, AnUnknownRefreshRatePacesTo60Hz) {
    EXPECT_EQ(FramePacer(0.0).interval(), FramePacer(60.0).interval());
    EXPECT_EQ(FramePacer(-1.0).interval(), FramePacer(60.0).interval());
    EXPECT_LT(FramePacer(144.0).interval(), FramePacer(60.0).interval());
}

}  // namespace
}  // namespace rh::render
