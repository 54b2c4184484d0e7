// Duration, reading and setting the time, the end reached by playing, and
// game time: the player stands still while the time scale is 0.
#include "PlayerFixture.h"

namespace rh::timeline::test {
namespace {

// A clip and a signal both fall exactly on the duration, to test what happens at the end itself.
// The signal at 1.95 lies between the 1.9 that one test jumps to and the end, so it shows whether
// the remaining stretch is still played.
constexpr const char* kEnding = R"({"duration": 2, "tracks": [
    {"type": "activation", "targetPath": "Shot", "start": 0, "end": 2, "after": "inactive"},
    {"type": "signal", "targetPath": "Probe", "time": 1.0, "method": "Note", "string": "middle"},
    {"type": "signal", "targetPath": "Probe", "time": 1.95, "method": "Note", "string": "last tenth"},
    {"type": "signal", "targetPath": "Probe", "time": 2.0, "method": "Ping"}]})";

class EndingTest : public PlayerTest {
protected:
    // The objects must exist before parse, which looks them up by path. play puts the clip at 0
    // into effect at once, so the shot is already active before a test runs its first frame.
    EndingTest() {
        shot = engine.createObject("Shot");
        shot->setActive(false);
        probe = engine.createObject("Probe")->addComponent<SignalProbe>();
        player->play(parse(kEnding));
    }
    GameObject* shot = nullptr;
    SignalProbe* probe = nullptr;
};

TEST_F(EndingTest, ReportsDurationAndTime) {
    EXPECT_DOUBLE_EQ(player->duration(), 2.0);
    EXPECT_DOUBLE_EQ(player->time(), 0.0);
    frames(8);
    EXPECT_DOUBLE_EQ(player->time(), 8 * kStep);
}

TEST_F(EndingTest, TimeSetNearTheEndStillPlaysTheRest) {
    frames(2);
    // Jumps to 1.9, past the signal at 1.0 but short of those at 1.95 and 2.0.
    player->setTime(player->duration() - 0.1);
    EXPECT_NEAR(player->time(), 1.9, 1e-9);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_TRUE(shot->activeSelf()) << "the end has not happened yet";
    EXPECT_TRUE(probe->notes.empty()) << "the jump skips the moments it passes over";
    runToEnd();
    EXPECT_FALSE(shot->activeSelf());
    EXPECT_EQ(probe->notes, std::vector<std::string>{"last tenth"});
    EXPECT_EQ(probe->pings, 1) << "the moment at the very end happens";
}

TEST_F(EndingTest, TimeSetToTheEndOrPastItEndsOnTheNextFrame) {
    // A time of 7 is held to the duration of 2, so both rounds expect the same. The probe is
    // shared between them, which is why its count is reset.
    for (double t : {2.0, 7.0}) {
        player->play(parse(kEnding));
        probe->pings = 0;
        player->setTime(t);
        EXPECT_DOUBLE_EQ(player->time(), 2.0);
        EXPECT_TRUE(player->isPlaying());
        EXPECT_TRUE(shot->activeSelf());
        frames(1);
        EXPECT_FALSE(player->isPlaying());
        EXPECT_FALSE(shot->activeSelf());
        EXPECT_EQ(probe->pings, 1);
    }
}

TEST_F(EndingTest, TimeSetBackPlaysTheMomentsAgain) {
    runTo(1.5);
    ASSERT_EQ(probe->notes, std::vector<std::string>{"middle"});
    // Going back to 0.5 puts the signal at 1.0 ahead again, so "middle" is noted twice.
    player->setTime(0.5);
    runToEnd();
    EXPECT_EQ(probe->notes, (std::vector<std::string>{"middle", "middle", "last tenth"}));
}

TEST_F(EndingTest, TimeScaleZeroHoldsThePlayerEvenAtTheEnd) {
    frames(4);
    const double before = player->time();
    engine.time().timeScale = 0.0f;
    frames(30);
    EXPECT_DOUBLE_EQ(player->time(), before);
    // The time can be set while game time stands still, but the end isn't carried out until a
    // frame moves it.
    player->setTime(player->duration());
    frames(30);
    EXPECT_TRUE(player->isPlaying()) << "the end waits for game time to move";
    EXPECT_TRUE(shot->activeSelf());
    EXPECT_EQ(probe->pings, 0);
    engine.time().timeScale = 1.0f;
    frames(1);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FALSE(shot->activeSelf());
    EXPECT_EQ(probe->pings, 1);
}

TEST_F(EndingTest, HalfTimeScalePlaysAtHalfSpeed) {
    engine.time().timeScale = 0.5f;
    // 64 frames of 1/64 s are one second, which counts as 0.5 s at half scale.
    frames(64);
    EXPECT_NEAR(player->time(), 0.5, 1e-9);
}

TEST_F(EndingTest, StopEndsAtOnceWithoutTheRemainingMoments) {
    runTo(0.5);
    player->stop();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FALSE(shot->activeSelf());
    // 200 frames are 3.125 s, longer than the whole timeline, so a moment still pending would have
    // shown up by now.
    frames(200);
    EXPECT_TRUE(probe->notes.empty());
    EXPECT_EQ(probe->pings, 0);
}

}  // namespace
}  // namespace rh::timeline::test
