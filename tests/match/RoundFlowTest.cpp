// The wait for the bell, the clock, the knockout and the end of the match.
#include <gtest/gtest.h>

#include <cmath>

#include "../RowName.h"
#include "MatchHost.h"
#include "ShotCheck.h"
#include "common/PrefKeys.h"
#include "fighters/AIControlInput.h"
#include "fighters/HitReaction.h"
#include "match/RoomExit.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"

namespace rh::test {
namespace {

// Steps a hosted fight scene frame by frame and checks how the countdown, round clock and match
// end follow one another. A typical test boots a host, lets startRound bring the round to its
// start, forces an outcome by writing the fighters' stats, then steps on and reads FKManage's
// fields, the screens, the camera and the counted sounds. The fixture supplies the host for its
// own cases, while the parameterised tests boot one themselves. Some flags are acted on only in
// the frame after they are set, so exact frame counts are part of what is checked.
constexpr float kStep = 0.25f;  // exact in binary: the clock's sums stay exact

// Writes the end state directly, with no blow thrown, so the test decides the exact frame on which
// the round's end check finds the fighter down.
void knockOut(User_Stats& s) {
    s.Health = 0.0f;
    s.Alive = false;
}

// Keeps blows from ending a long test early.
void makeTough(MatchHost& m) {
    // At 1e9 neighbouring floats are 64 apart, so subtracting less than 32 rounds back to the same
    // value.
    m.local().Health = 1e9f;
    m.enemy().Health = 1e9f;
}

class RoundFlow : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a host that did
    // not boot.
    void SetUp() override {
        std::string err;
        ASSERT_TRUE(m.boot(err)) << err;
    }
    // The preset turns the sound preference on for the whole fixture, where bells are counted. The
    // tests that boot a host without it count no sounds.
    MatchHost m{"OfflineFight", [](PrefStore& p) { p.setInt(prefkeys::kSound, 1); }};
};

TEST_F(RoundFlow, WaitsFiveSecondsThenRingsTheBellOnce) {
    FKManage& g = m.manager();
    auto* ai = g.Enemy->getComponent<AIControlInput>();
    ASSERT_NE(ai, nullptr);
    m.frames(4, kStep);
    EXPECT_FALSE(g.RoundStarted);
    EXPECT_FALSE(ai->enabled());
    EXPECT_EQ(m.oneShotsOf("bell"), 0);
    EXPECT_FALSE(m.rig().is_match_started);
    // 5 s of countdown at 0.25 s, then the frame that finds it at 0.
    int frames = 4;
    // The cap makes a countdown that never ends fail the count below instead of hanging the run.
    while (!g.RoundStarted && frames < 100) {
        m.frame(kStep);
        ++frames;
    }
    // 5 s at 0.25 s are 20 frames that bring the timer to 0, and frame 21 finds it there and
    // starts the round. The 4 frames stepped earlier are included in the count.
    EXPECT_EQ(frames, 21);
    EXPECT_EQ(g.WaitTimer, 0.0f);
    // The round's steps see the flag from the next frame on.
    EXPECT_FALSE(g.bellplayed);
    m.frame(kStep);
    EXPECT_TRUE(ai->enabled());
    EXPECT_TRUE(g.bellplayed);
    EXPECT_TRUE(m.rig().is_match_started);
    EXPECT_EQ(m.oneShotsOf("bell"), 1);
    // Another 2.5 s of steps: a bell tied to the running round instead of to bellplayed would ring
    // again here.
    m.frames(10, kStep);
    EXPECT_EQ(m.oneShotsOf("bell"), 1);
}

TEST_F(RoundFlow, ClockRunsFiftyNineSecondMinutesAndStopsAtZero) {
    FKManage& g = m.manager();
    m.frames(3, kStep);
    EXPECT_EQ(g.Timer->text, "3:00");
    ASSERT_TRUE(m.startRound(kStep));
    makeTough(m);
    // The start of the round takes the clock from 3:00 straight to 2:59. Exact comparison of these
    // floats works because 0.25 adds no rounding.
    EXPECT_EQ(g.minutes, 2.0f);
    EXPECT_EQ(g.seconds, 59.0f);
    EXPECT_EQ(g.Timer->text, "2:59");

    // 59 / 0.25 = 236 frames. A minute is only 59 s long because the seconds go from 0 back to 59
    // within the same step: 236 frames after 2:59 the clock stands at 1:59, and 236 later at 0:59.
    const int minute = int(59.0f / kStep);
    for (float expectMinutes : {1.0f, 0.0f}) {
        m.frames(minute, kStep);
        makeTough(m);
        EXPECT_EQ(g.minutes, expectMinutes);
        EXPECT_EQ(g.seconds, 59.0f);
    }
    // One step before the end the round still runs; on the step that
    // reaches 0 the clock stops there and the time is up.
    m.frames(minute - 1, kStep);
    EXPECT_EQ(g.seconds, 0.25f);
    EXPECT_FALSE(g.TimeOut);
    EXPECT_FALSE(g.RoundEnded);
    // The text drops the fraction, so it already reads 0:00 with a quarter of a second to go.
    // Judge the end by the fields, not by the text.
    EXPECT_EQ(g.Timer->text, "0:00");
    m.frame(kStep);
    EXPECT_EQ(g.minutes, 0.0f);
    EXPECT_EQ(g.seconds, 0.0f);
    EXPECT_TRUE(g.TimeOut);
    EXPECT_TRUE(g.RoundEnded);
    // Two more seconds of steps show that the clock neither goes below 0 nor wraps to 59, and
    // leave time for the match to end after the round.
    m.frames(8, kStep);
    EXPECT_EQ(g.minutes, 0.0f);
    EXPECT_EQ(g.seconds, 0.0f);
    EXPECT_EQ(g.Timer->text, "0:00");
    EXPECT_FALSE(g.RoundStarted);
    EXPECT_TRUE(g.MatchEnded);
}

TEST_F(RoundFlow, TimeScaleZeroFreezesEveryTimer) {
    FKManage& g = m.manager();
    m.frames(4, kStep);
    m.engine().time().timeScale = 0.0f;
    const float wait = g.WaitTimer, name = g.nameTimer;
    ASSERT_GT(wait, 0.0f);
    ASSERT_GT(name, 0.0f);
    // 40 frames would be 10 s at normal speed, more than the whole 5 s wait, so a timer that
    // ignored the time scale could not pass.
    m.frames(40, kStep);
    EXPECT_EQ(g.WaitTimer, wait);
    EXPECT_EQ(g.nameTimer, name);
    EXPECT_FALSE(g.RoundStarted);

    m.engine().time().timeScale = 1.0f;
    ASSERT_TRUE(m.startRound(kStep));
    m.frames(4, kStep);
    m.engine().time().timeScale = 0.0f;
    const float sec = g.seconds;
    m.frames(40, kStep);
    EXPECT_EQ(g.seconds, sec);

    m.engine().time().timeScale = 1.0f;
    // The third timer, waitTimer2, counts after the match has ended, so this part needs a finished
    // match first.
    knockOut(m.enemy());
    ASSERT_TRUE(m.runUntil([&] { return g.MatchEnded; }, 10, kStep));
    // The knockout's slow motion sets the time scale itself until it ends.
    ASSERT_TRUE(m.runUntil([&] { return m.engine().time().timeScale == 1.0f; }, 100, kStep));
    m.frame(kStep);
    m.engine().time().timeScale = 0.0f;
    const float leave = g.waitTimer2;
    ASSERT_GT(leave, 0.0f);
    m.frames(40, kStep);
    EXPECT_EQ(g.waitTimer2, leave);
}

TEST_F(RoundFlow, BothDownOnTheSameFrameCountsAsWon) {
    FKManage& g = m.manager();
    ASSERT_TRUE(m.startRound(kStep));
    m.frame(kStep);
    EXPECT_EQ(m.mainCamera().fieldOfView, 60.0f);
    EXPECT_TRUE(g.GameScreenUI->activeSelf());
    knockOut(m.local());
    knockOut(m.enemy());
    // Created after the round has started and right before the deciding frame, so the two lines
    // looked for belong to the knockout.
    LogCapture log;
    m.frame(kStep);
    EXPECT_TRUE(log.contains("we_lose", LogLevel::Info));
    EXPECT_TRUE(log.contains("we_won", LogLevel::Info));
    // Both outcomes are logged in this one frame, yet the win is what remains in playerwon.
    EXPECT_TRUE(g.playerwon);
    EXPECT_TRUE(g.RoundEnded);
    EXPECT_TRUE(g.EndScreenUI->activeSelf());
    EXPECT_FALSE(g.GameScreenUI->activeSelf());
    EXPECT_EQ(m.mainCamera().fieldOfView, 40.0f);
    EXPECT_TRUE(g.isInvoking("End_status"));
    // The slow-motion fall is seen in a wide shot of both fighters; then the
    // player's fighter, which counts as the winner, is framed on its own.
    const Transform& cam = m.rig().GameCamera->transform();
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    // Aims at a point one unit above each fighter's position, using the field of view of 40 just
    // checked on the main camera.
    for (GameObject* f : {g.LocalPlayer.get(), g.Enemy.get()})
        EXPECT_TRUE(project(cam, 40.0f, f->transform().position() + up).visible())
            << f->name() << " in the wide shot";
    auto* fall = g.Enemy->getComponent<HitReaction>();
    // The camera leaves the wide shot only once the loser's slow motion has been applied, and the
    // extra frame after it lets the new shot take effect.
    ASSERT_TRUE(m.runUntil([&] { return fall->appliedSlowmo; }, 40, kStep));
    m.frame(kStep);
    const OnScreen face = project(cam, 40.0f, g.LocalPlayer->transform().position() + up * 1.6f);
    EXPECT_TRUE(face.visible());
    // x runs from -1 to 1 across the picture, so 0.3 keeps the face within the middle third or so.
    EXPECT_LT(std::abs(face.at.x), 0.3f) << "the winner's face near the middle";
}

class MatchOverTest : public ::testing::TestWithParam<int> {};

TEST_P(MatchOverTest, EndsRoundsPlusOneFramesAfterTheKnockout) {
    MatchHost m("OfflineFight");
    std::string err;
    ASSERT_TRUE(m.boot(err)) << err;
    FKManage& g = m.manager();
    ASSERT_TRUE(m.startRound(kStep));
    // Set only after the start, because a round count of 0 before it would keep the round from
    // starting at all.
    g.NumberOfRounds = GetParam();
    knockOut(m.local());
    m.frame(kStep);  // EndRound first sees the fighter down
    ASSERT_TRUE(g.RoundEnded);
    // With 3 rounds, frames 1 to 3 after the knockout frame leave the match running and the fourth
    // ends it. With 0 the loop is skipped and the very next frame ends it.
    for (int i = 1; i <= GetParam(); ++i) {
        m.frame(kStep);
        EXPECT_FALSE(g.MatchEnded) << "frame " << i;
        EXPECT_TRUE(g.RoundStarted);
    }
    m.frame(kStep);
    EXPECT_TRUE(g.MatchEnded);
    EXPECT_EQ(g.NumberOfRounds, 0);
    // RoundStarted outlives MatchEnded by one frame; the computer player is switched off with it.
    m.frame(kStep);
    EXPECT_FALSE(g.RoundStarted);
    EXPECT_FALSE(g.Enemy->getComponent<AIControlInput>()->enabled());
    EXPECT_FALSE(g.playerwon);
}

INSTANTIATE_TEST_SUITE_P(Rounds, MatchOverTest, ::testing::Values(0, 1, 3));

TEST_F(RoundFlow, WonOfflineMatchPlaysRewardSoundOnce) {
    FKManage& g = m.manager();
    ASSERT_TRUE(m.startRound(kStep));
    ASSERT_EQ(m.oneShotsOf("bell"), 1);
    knockOut(m.enemy());
    ASSERT_TRUE(m.runUntil([&] { return g.MatchEnded; }, 10, kStep));
    EXPECT_TRUE(g.AddedReward);
    // The reward uses the same sound as the bell: one from the start of the round and one from the
    // reward make 2.
    EXPECT_EQ(m.oneShotsOf("bell"), 2);
    m.frames(60, kStep);
    EXPECT_EQ(m.oneShotsOf("bell"), 2);
    // Without OnlineReward the match never asks to exit by itself, even after 60 frames.
    EXPECT_FALSE(g.exiting);
}

TEST_F(RoundFlow, LostMatchPlaysNoRewardSound) {
    FKManage& g = m.manager();
    ASSERT_TRUE(m.startRound(kStep));
    knockOut(m.local());
    ASSERT_TRUE(m.runUntil([&] { return g.MatchEnded; }, 10, kStep));
    m.frames(10, kStep);
    EXPECT_EQ(m.oneShotsOf("bell"), 1);
    EXPECT_FALSE(g.AddedReward);
}

TEST_F(RoundFlow, NoRoundsFromTheStartNeverStarts) {
    m.manager().NumberOfRounds = 0;
    m.frames(40, kStep);
    EXPECT_FALSE(m.manager().RoundStarted);
    // The timer still holds its full 5 s after 40 frames, so the countdown itself is held back,
    // not just the start.
    EXPECT_EQ(m.manager().WaitTimer, 5.0f);
}

// Stands in for the room service and keeps the number of calls and the last argument, so the test
// can tell a repeated request from a single one.
class RecordingRoomExit : public RoomExit {
public:
    void leaveRoom(bool becomeInactive) override {
        ++calls;
        inactive = becomeInactive;
    }
    int calls = 0;
    bool inactive = false;
};

TEST_F(RoundFlow, OnlineMatchLeavesTheRoomFiveSecondsAfterTheEnd) {
    RecordingRoomExit room;
    m.engine().setService<RoomExit>(&room);
    FKManage& g = m.manager();
    g.OnlineReward = true;  // together with OfflineReward: the sound plays twice
    ASSERT_TRUE(m.startRound(kStep));
    knockOut(m.enemy());
    ASSERT_TRUE(m.runUntil([&] { return g.MatchEnded; }, 10, kStep));
    // One bell from the start plus two from the rewards.
    EXPECT_EQ(m.oneShotsOf("bell"), 3);
    EXPECT_EQ(room.calls, 0);
    // Let the knockout's slow motion end, then count the rest of the 5 s.
    ASSERT_TRUE(m.runUntil([&] { return m.engine().time().timeScale == 1.0f; }, 100, kStep));
    ASSERT_GT(g.waitTimer2, 0.0f);
    EXPECT_FALSE(g.exiting);
    // Turns the time left into frames: 3.5 s, for example, would be 14 frames.
    m.frames(int(std::lround(g.waitTimer2 / kStep)), kStep);
    EXPECT_EQ(g.waitTimer2, 0.0f);
    EXPECT_FALSE(g.exiting);
    EXPECT_EQ(room.calls, 0);
    // The frame after the timer reaches 0 asks to leave, and so does every later one.
    m.frame(kStep);
    EXPECT_TRUE(g.exiting);
    EXPECT_EQ(room.calls, 1);
    EXPECT_TRUE(room.inactive);
    m.frames(3, kStep);
    EXPECT_EQ(room.calls, 4);
    // The engine holds a plain pointer to a local, and the fixture's host outlives this body, so
    // the service is withdrawn before room is destroyed.
    m.engine().setService<RoomExit>(nullptr);
}

}  // namespace
}  // namespace rh::test

namespace rh::test {
namespace {

struct TimeOutCase {
    const char* name;
    float localHealth, enemyHealth;
    bool won;
};
// gtest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const TimeOutCase& c, std::ostream* os) { *os << c.name; }

class TimeOutTest : public ::testing::TestWithParam<TimeOutCase> {};

TEST_P(TimeOutTest, ClockRunningOutDecidesOnHealth) {
    const TimeOutCase& c = GetParam();
    MatchHost m("OfflineFight");
    std::string err;
    ASSERT_TRUE(m.boot(err)) << err;
    FKManage& g = m.manager();
    ASSERT_TRUE(m.startRound(kStep));
    // Jumps to the last half second, which is two frames: the first leaves 0.25 s and the second
    // reaches 0.
    g.minutes = 0.0f;
    g.seconds = 0.5f;
    LogCapture log;
    m.local().Health = c.localHealth;
    m.enemy().Health = c.enemyHealth;
    // Nobody lands a blow in the last half second.
    for (User_Stats* s : {&m.local(), &m.enemy()})
        s->gameObject().getComponent<HitReaction>()->setEnabled(false);
    m.frame(kStep);
    EXPECT_FALSE(g.RoundEnded) << "a quarter of a second is left";
    m.frame(kStep);
    EXPECT_TRUE(g.TimeOut);
    EXPECT_TRUE(g.RoundEnded);
    EXPECT_EQ(g.playerwon, c.won) << c.name;
    EXPECT_TRUE(log.contains(c.won ? "we_won" : "we_lose", LogLevel::Info));
    EXPECT_EQ(g.Timer->text, "0:00");
    EXPECT_TRUE(g.EndScreenUI->activeSelf());
    EXPECT_EQ(g.EndBandText->text, "TIME");
    EXPECT_TRUE(g.isInvoking("End_status"));
    // Nobody is knocked out: both stay on their feet and the winner celebrates.
    EXPECT_TRUE(m.local().Alive);
    EXPECT_TRUE(m.enemy().Alive);
    GameObject* winner = (c.won ? g.LocalPlayer : g.Enemy).get();
    EXPECT_TRUE(winner->getComponent<Animator>()->getBool("Celebrate"));
    // The winner's shot frames its face.
    const OnScreen face = project(m.rig().GameCamera->transform(), m.mainCamera().fieldOfView,
                                  winner->transform().position() + glm::vec3(0.0f, 1.6f, 0.0f));
    EXPECT_TRUE(face.visible());
    // The result screen follows 6 s later, as after a knockout.
    m.frames(int(5.5f / kStep), kStep);
    // 5.5 s is 22 frames, still short of the 6 s. The 4 frames that follow bring it to 6.5 s, so
    // the two checks bracket the moment the screen appears.
    EXPECT_FALSE((c.won ? g.WinScreenUI : g.LoseScreenUI)->activeSelf());
    m.frames(int(1.0f / kStep), kStep);
    EXPECT_TRUE((c.won ? g.WinScreenUI : g.LoseScreenUI)->activeSelf()) << c.name;
    EXPECT_TRUE(g.MatchEnded);
}

// The healths differ by only 0.1, once each way, so the decision must compare them exactly and not
// in rounded figures. The case name becomes part of the test name, where gtest accepts no spaces
// or punctuation.
INSTANTIATE_TEST_SUITE_P(Decisions, TimeOutTest,
                         ::testing::Values(TimeOutCase{"AheadWins", 50.0f, 49.9f, true},
                                           TimeOutCase{"BehindLoses", 49.9f, 50.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rh::test
