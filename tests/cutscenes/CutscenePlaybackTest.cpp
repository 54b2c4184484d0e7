// The demo cutscene as a player meets it: played by the manager as the scene
// opens, skipped with the skip button through the manager or a controller,
// the button rewired by whoever played last, and the cutscene object's
// enable and disable steps.
#include "DemoScene.h"

namespace rh::test {
namespace {

// In seconds. A skip through the manager lands at 6.0 - 0.1 = 5.9.
constexpr double kDemoDuration = 6.0;

TEST_F(DemoScene, ManagerPlaysTheIntroWithBarsSkipButtonAndSubtitles) {
    ASSERT_TRUE(booted_);
    frames(1);
    ASSERT_TRUE(player().isPlaying());
    EXPECT_EQ(player().asset(), manager().Custscens[0].get());
    EXPECT_TRUE(shotOn());
    EXPECT_TRUE(bars().currentStateIs("CinematicBarsIn"));
    EXPECT_TRUE(skipShown());
    EXPECT_TRUE(object("subtitles")->activeSelf());
    EXPECT_EQ(subtitle().text, "");
    // The single listener is the skip that the manager wired when it started the cutscene.
    EXPECT_EQ(skipButton().onClick.listenerCount(), 1u);

    // 0.75 s and 0.8125 s are 48 and 52 steps of 1/64 s, so runTo stops right on them; the first
    // subtitle appears between the two.
    runTo(player(), 0.75);
    EXPECT_FLOAT_EQ(barsFill(), 1.0f) << "the bars are in after their 0.6 s slide";
    EXPECT_EQ(subtitle().text, "");
    runTo(player(), 0.8125);
    EXPECT_EQ(subtitle().text, "Tonight, under the Roundhouse lights...");
    auto& audio = dynamic_cast<audio::NullAudioDevice&>(host_audio());
    EXPECT_EQ(audio.oneShots().size(), 1u) << "the bell";

    // Stopping one step short of 5 s and then on it ties the hiding of the button to that one
    // frame.
    runTo(player(), 5.0 - kStep);
    EXPECT_TRUE(skipShown());
    runTo(player(), 5.0);
    EXPECT_FALSE(skipShown()) << "the signal at 5 s takes the skip button away";

    runToEnd(player());
    EXPECT_FALSE(shotOn());
    EXPECT_FALSE(object("subtitles")->activeSelf());
    EXPECT_TRUE(bars().currentStateIs("CinematicBarsOut"));
    // 40 frames make 0.625 s, in which the bars slide fully out.
    frames(40);
    EXPECT_FLOAT_EQ(barsFill(), 0.0f);
}

TEST_F(DemoScene, SkipThroughTheManagerJumpsToATenthBeforeTheEndAndTakesTheBarsOut) {
    ASSERT_TRUE(booted_);
    runTo(player(), 1.0);
    skipButton().click();
    EXPECT_NEAR(player().time(), kDemoDuration - 0.1, 1e-6);
    EXPECT_TRUE(bars().currentStateIs("CinematicBarsOut")) << "at once";
    EXPECT_TRUE(shotOn()) << "the last tenth still plays";
    // Six frames add 0.09375 s and stop at 5.99375 s; the seventh passes 6.0 s and ends the
    // cutscene.
    frames(6);  // 6/64 s: not yet a tenth
    EXPECT_TRUE(player().isPlaying());
    EXPECT_TRUE(shotOn());
    frames(1);
    EXPECT_FALSE(player().isPlaying());
    EXPECT_FALSE(shotOn()) << "the end switches the cutscene object off";
    EXPECT_FALSE(skipShown());
    EXPECT_FALSE(object("subtitles")->activeSelf());
}

TEST_F(DemoScene, SkipThroughAControllerJumpsToTwoTenthsBeforeTheEndAndLeavesTheBars) {
    ASSERT_TRUE(booted_);
    runTo(player(), 1.0);
    TimelineController& c = controller(true);
    // Scene bindings hand over the object that carries the player.
    ASSERT_TRUE(c.callMethod("PlayThisTimeline", MethodArg(&asidePlayer().gameObject())));
    EXPECT_EQ(c.cutscenePlayer, &asidePlayer());
    // Both players move during these frames, so the manager's should stand at 1.0 + 4/64 = 1.0625
    // s after the click; had it been skipped too, it would stand at 5.9 s.
    frames(4);
    skipButton().click();
    EXPECT_NEAR(asidePlayer().time(), 3.0 - 0.2, 1e-6);
    EXPECT_TRUE(bars().currentStateIs("CinematicBarsIn")) << "the bars are left as they are";
    EXPECT_NEAR(player().time(), 1.0 + 4 * kStep, 1e-9) << "the manager's cutscene is not skipped";
}

TEST_F(DemoScene, TheLastPlayRewiresTheSkipButton) {
    ASSERT_TRUE(booted_);
    runTo(player(), 0.5);
    TimelineController& c = controller(true);
    c.PlayThisTimeline(&asidePlayer());
    // One listener and not two: the controller replaces the manager's skip instead of adding its
    // own beside it.
    EXPECT_EQ(skipButton().onClick.listenerCount(), 1u);
    skipButton().click();
    EXPECT_NEAR(asidePlayer().time(), 2.8, 1e-6);
    // No frame has run since runTo, so the manager's player still stands exactly where it was
    // left.
    EXPECT_NEAR(player().time(), 0.5, 1e-9);

    // Calling the player directly goes past PlayThisTimeline, so the aside starts over from 0
    // without the controller wiring the button again.
    asidePlayer().play(c.OverideThisTimeline);  // the aside again, unskipped
    manager().PlayFromTimelines(Cutscene::Intro);
    EXPECT_EQ(skipButton().onClick.listenerCount(), 1u);
    frames(2);
    skipButton().click();
    EXPECT_NEAR(player().time(), kDemoDuration - 0.1, 1e-6);
    EXPECT_NEAR(asidePlayer().time(), 2 * kStep, 1e-9) << "the controller's cutscene keeps playing";
}

TEST_F(DemoScene, CutsceneNumberPicksTheEntryAndOneAtOrPastTheEndPlaysTheLast) {
    ASSERT_TRUE(booted_);
    frames(1);
    // The assets differ in nothing but their duration, which therefore tells which entry was
    // picked.
    manager().Custscens = {asset(R"({"duration": 1, "tracks": []})"),
                           asset(R"({"duration": 2, "tracks": []})"),
                           asset(R"({"duration": 3, "tracks": []})")};
    struct Case {
        int index;
        double duration;
    };
    // Index 3 is just past the end and 5 well past it; both fall back to the last entry, with
    // duration 3.0.
    for (const Case& c : std::vector<Case>{{0, 1.0}, {1, 2.0}, {2, 3.0}, {3, 3.0}, {5, 3.0}}) {
        manager().PlayFromTimelines(c.index);
        EXPECT_TRUE(player().isPlaying()) << c.index;
        EXPECT_DOUBLE_EQ(player().duration(), c.duration) << c.index;
    }
    manager().PlayFromTimelines(Cutscene::Intro);
    EXPECT_DOUBLE_EQ(player().duration(), 1.0);
}

TEST_F(DemoScene, NegativeNumberOrEmptyListPlaysNothingAndKeepsTheListeners) {
    ASSERT_TRUE(booted_);
    frames(1);
    int sentinel = 0;
    // A listener of the test's own replaces the manager's. A refused play that still rewired the
    // button would drop it or raise the listener count.
    skipButton().removeAllListeners();
    skipButton().addListener([&] { ++sentinel; });
    const timeline::TimelineAsset* playing = player().asset();
    manager().PlayFromTimelines(-1);
    EXPECT_EQ(player().asset(), playing);
    manager().Custscens.clear();
    manager().PlayFromTimelines(0);
    EXPECT_EQ(player().asset(), playing);
    // Still one step in: the refused plays did not restart the running cutscene.
    EXPECT_NEAR(player().time(), kStep, 1e-9);
    skipButton().click();
    EXPECT_EQ(sentinel, 1);
    EXPECT_EQ(skipButton().onClick.listenerCount(), 1u);
}

TEST_F(DemoScene, ControllerWithoutSkipButtonPlaysAndLogsTheError) {
    ASSERT_TRUE(booted_);
    frames(1);
    // Has to exist before the play, because the error is logged while PlayThisTimeline runs.
    LogCapture log;
    TimelineController& c = controller(false);
    c.PlayThisTimeline(&asidePlayer());
    EXPECT_TRUE(asidePlayer().isPlaying());
    EXPECT_TRUE(log.contains("NoSkipButtton", LogLevel::Error));
    frames(1);
    skipButton().click();
    // Without a button of its own the controller leaves the manager's listener in place, so the
    // click lands the manager's player at 5.9 s.
    EXPECT_NEAR(player().time(), kDemoDuration - 0.1, 1e-6)
        << "the button still skips the manager's cutscene";
    EXPECT_NEAR(asidePlayer().time(), kStep, 1e-9);
}

TEST_F(DemoScene, ControllerSkipBeforeAnyPlayDoesNothing) {
    ASSERT_TRUE(booted_);
    frames(3);
    TimelineController& c = controller(true);
    // cutscenePlayer is still null, so there is nothing to move, and the manager's player shows
    // just the three frames run so far.
    c.SkipCutscene();
    EXPECT_EQ(c.cutscenePlayer, nullptr);
    EXPECT_NEAR(player().time(), 3 * kStep, 1e-9);
}

TEST_F(DemoScene, UnskippableCutsceneHidesTheButtonWhileItsObjectIsOn) {
    ASSERT_TRUE(booted_);
    frames(1);
    // Stopping switches the cutscene object off. SkipAble and the old subtitle are changed while
    // it is off, so the next play's enable step is what reacts to them.
    player().stop();
    ASSERT_FALSE(shotOn());
    object("demo_shot")->getComponent<TimelineEvents>()->SkipAble = false;
    subtitle().text = "left over";
    manager().PlayFromTimelines(Cutscene::Intro);
    EXPECT_TRUE(shotOn());
    EXPECT_FALSE(skipShown());
    EXPECT_EQ(subtitle().text, "") << "emptied every time the cutscene object comes on";
    // 4 s comes before the signal at 5 s, so here the button is hidden because of SkipAble and not
    // because of the signal.
    runTo(player(), 4.0);
    EXPECT_FALSE(skipShown());
}

TEST_F(DemoScene, DisableStepHidesTheButtonBeforeTheEndListRuns) {
    ASSERT_TRUE(booted_);
    frames(1);
    auto* events = object("demo_shot")->getComponent<TimelineEvents>();
    // The end list shows the button again: it runs after the step that hides it.
    events->OnTimelineEnd.calls.push_back(
        EventCall{object("cutscenes"), "TimelineManager", "SkipButtonHadler", true});
    player().stop();
    EXPECT_FALSE(shotOn());
    EXPECT_TRUE(bars().currentStateIs("CinematicBarsOut"));
    EXPECT_TRUE(skipShown());
    // With the end list empty, the same stop leaves the button hidden. That shows the list was
    // what brought it back in the first round.
    events->OnTimelineEnd.calls.clear();
    manager().PlayFromTimelines(0);
    player().stop();
    EXPECT_FALSE(skipShown());
}

TEST_F(DemoScene, InstanceIsTheFirstManagerUntilItIsDestroyed) {
    ASSERT_TRUE(booted_);
    frames(1);
    TimelineManager* first = &manager();
    EXPECT_EQ(TimelineManager::Instance(engine()), first);
    // Added while the first is alive, so that Instance has another manager to find once the first
    // is gone.
    auto* second = engine().createObject("SecondCutscenes")->addComponent<TimelineManager>();
    EXPECT_EQ(TimelineManager::Instance(engine()), first) << "a second manager does not replace the first";
    engine().destroy(first);
    // The frame lets the destroy take effect before Instance is asked again.
    frames(1);
    EXPECT_EQ(TimelineManager::Instance(engine()), second) << "found among the loaded scenes";
    EXPECT_EQ(TimelineManager::_Instance, second);
    engine().destroy(second);
    frames(1);
    EXPECT_EQ(TimelineManager::Instance(engine()), nullptr) << "never created";
}

}  // namespace
}  // namespace rh::test

namespace rh::test {
namespace {

TEST_F(DemoScene, SkipButtonThatOutlivesWhoWiredItSkipsNothing) {
    ASSERT_TRUE(booted_);
    runTo(player(), 0.5);
    TimelineController& c = controller(true);
    c.PlayThisTimeline(&asidePlayer());
    // This takes the controller but not the aside player, which sits on its own object. The click
    // then reaches a listener whose controller is gone.
    engine().destroy(&c.gameObject());
    frames(1);
    skipButton().click();
    // One step comes from the single frame run since the play; a skip would have put it at 2.8 s.
    EXPECT_NEAR(asidePlayer().time(), kStep, 1e-9);

    manager().PlayFromTimelines(0);
    // Destroys the manager component alone. Its object and the player on it stay, so player() can
    // still be read below.
    engine().destroy(&manager());
    frames(1);
    skipButton().click();
    EXPECT_NEAR(player().time(), kStep, 1e-9);
}

}  // namespace
}  // namespace rh::test
