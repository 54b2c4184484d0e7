/*
 * Boots the game host without a display into one scene and gives tests short ways to step it and
 * reach its objects. The constructor boots, a test asserts booted_ before touching the scene, then
 * advances it in fixed steps and looks components up by object id. A second player and a
 * controller can be created beside the scene's own, for tests in which two cutscenes share the
 * skip button.
 */
#pragma once
// The shipped cutscene demonstration scene running headless: its manager
// plays the demo cutscene as the scene opens, with the cinematic bars, the
// skip button and the subtitle line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>

#include "app/GameHost.h"
#include "cutscenes/TimelineController.h"
#include "cutscenes/TimelineEvents.h"
#include "cutscenes/TimelineManager.h"
#include "platform/audio/null/NullAudioDevice.h"
#include "platform/components/Animator.h"
#include "platform/core/EngineRunner.h"
#include "platform/core/Log.h"
#include "platform/timeline/TimelinePlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace rh::test {

class DemoScene : public ::testing::Test {
protected:
    // A power of two, so sums of steps are exact in binary and times such as 0.75 are met without
    // drift.
    static constexpr float kStep = 1.0f / 64.0f;

    DemoScene() {
        static std::atomic<int> counter{0};
        // The process id separates test processes running side by side, the counter separates
        // fixtures within one process.
        dir_ = std::filesystem::temp_directory_path() /
               ("rh_cutscene_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(dir_);
        setLogToStderr(false);
        app::AppOptions o;
        o.headless = true;
        o.scene = "CutsceneDemo";
        o.dataDir = dir_.string();
        o.quiet = true;
        host_ = std::make_unique<app::GameHost>(o);
        std::string err;
        // An ASSERT cannot be used in a constructor, so the result is kept for the test body to
        // assert on.
        booted_ = host_->boot(err);
        EXPECT_TRUE(booted_) << err;
    }
    ~DemoScene() override {
        // The host closes before its data directory is removed. The error code keeps a failed
        // removal from throwing out of the destructor.
        host_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    Engine& engine() { return host_->engine(); }
    audio::AudioDevice& host_audio() { return host_->audio(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) host_->frame(kStep);
    }
    // Frames until the player's time reaches t (a multiple of kStep). The
    // scene's cutscene starts on the first frame.
    void runTo(TimelinePlayer& p, double t) {
        // Before the first frame nothing is playing, so the loop below would end at once.
        if (engine().frameCount() == 0) host_->frame(kStep);
        // Also stops when playback ends before t; the cap of 4000 frames is 62.5 s.
        for (int i = 0; i < 4000 && p.isPlaying() && p.time() < t - 1e-9; ++i) host_->frame(kStep);
    }
    void runToEnd(TimelinePlayer& p) {
        for (int i = 0; i < 4000 && p.isPlaying(); ++i) host_->frame(kStep);
    }

    GameObject* object(const char* id) { return engine().findById(id); }
    // The lookups below dereference without a check, so they need a booted scene in which the
    // object and its component still exist.
    TimelineManager& manager() { return *object("cutscenes")->getComponent<TimelineManager>(); }
    TimelinePlayer& player() { return *object("cutscenes")->getComponent<TimelinePlayer>(); }
    ui::Button& skipButton() { return *object("skip_button")->getComponent<ui::Button>(); }
    Animator& bars() { return *object("bars")->getComponent<Animator>(); }
    ui::Text& subtitle() { return *object("subtitles")->getComponent<ui::Text>(); }
    float barsFill() { return object("top_bar")->getComponent<ui::Image>()->fillAmount(); }
    bool skipShown() { return object("skip_button")->activeSelf(); }
    bool shotOn() { return object("demo_shot")->activeSelf(); }

    // A second player on its own object, with an asset written here: a
    // controller's own cutscene next to the manager's.
    TimelinePlayer& asidePlayer() {
        // Created on first use and then reused, so repeated calls in a test mean the same player.
        if (!aside_) aside_ = engine().createObject("AsidePlayer")->addComponent<TimelinePlayer>();
        return *aside_;
    }
    timeline::TimelineAssetRef asset(const std::string& json) {
        timeline::RunningSceneContext ctx(engine());
        std::string err;
        auto a = timeline::parseTimeline(nlohmann::json::parse(json), "aside", "aside.json", ctx, err);
        EXPECT_TRUE(a) << err;
        return a;
    }
    TimelineController& controller(bool withSkipButton) {
        // Each call creates another trigger object, so a test keeps the reference it gets.
        GameObject* o = engine().createObject("AsideTrigger");
        auto* c = o->addComponent<TimelineController>();
        c->OverideThisTimeline = asset(R"({"duration": 3, "tracks": []})");
        if (withSkipButton) c->SkipButton = &skipButton();
        return *c;
    }

    bool booted_ = false;

private:
    std::filesystem::path dir_;
    std::unique_ptr<app::GameHost> host_;
    // Owned by the engine; this pointer just remembers it.
    TimelinePlayer* aside_ = nullptr;
};

}  // namespace rh::test
