// The moves of a fighter on the other device, through the OnlineFight scene
// on two copies and a real room server: each punch, kick and dodge its owner
// began is played once by its mirror, in the same variant; presses the
// owner's fighter never acted on are not played; a mirror reeling from a
// blow that landed only on its own device still throws the attack. The
// attacks a controller holds, read from its transitions.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "OnlineRig.h"
#include "fighters/AnimatorNames.h"
#include "online/FighterMoves.h"
#include "online/PlayerNetworkControl.h"
#include "platform/anim/ControllerLoader.h"
#include "platform/components/Animator.h"

namespace rh::online::test {
namespace {

// The fighter controller's move states, as its documentation names them.
const std::set<std::string> kMoveStates{"Jab",       "Cross",   "LeadHook", "RearHook", "Uppercut",
                                        "FrontKick", "LowKick", "BodyKick", "HighKick", "SpinningBackKick",
                                        "Dodge"};

// The move states one fighter's animation enters, in order, looked at
// after every frame.
struct MoveLog {
    std::vector<std::string> entered;
    std::vector<int> frames;  // the frame of each, counted by the looks
    std::string last;
    double lastTime = 0.0;
    int looks = 0;
    void look(GameObject& fighter) {
        ++looks;
        const AnimatorStateInfo now = fighter.getComponent<Animator>()->currentState();
        if ((now.name != last || now.normalizedTime < lastTime) && kMoveStates.count(now.name)) {
            entered.push_back(now.name);
            frames.push_back(looks);
        }
        last = now.name;
        lastTime = now.normalizedTime;
    }
    int attacks() const {
        int n = 0;
        for (const auto& s : entered) n += s != "Dodge";
        return n;
    }
};

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : " ") + n;
    return out;
}

// Both copies in the round, each fighter driven by its own keyboard.
struct InTheRound : ::testing::Test {
    OnlineRig rig;
    MoveLog hostThere, hostHere, clientThere, clientHere;  // "there": on the owner
    void SetUp() override {
        rig.startBoth();
        ASSERT_TRUE(rig.until([&] { return rig.bothSpawned(); }));
        ASSERT_TRUE(rig.until(
            [&] { return rig.a->manager()->RoundStarted && rig.b->manager()->RoundStarted; }, 20.0));
    }
    void frame() {
        rig.frame();
        hostThere.look(*rig.a->fighter("HostPlayer"));
        hostHere.look(*rig.b->fighter("HostPlayer"));
        clientThere.look(*rig.b->fighter("ClientPlayer"));
        clientHere.look(*rig.a->fighter("ClientPlayer"));
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Frames at the game's own rate, so that network delays and game time
    // compare as they would on a device.
    void realTimeFrames(int n) {
        // Never faster than real time, even after a slow frame.
        for (int i = 0; i < n; ++i) {
            frame();
            std::this_thread::sleep_for(std::chrono::microseconds(16667));
        }
    }
    static void tap(Device& d, const char* key) {
        d.engine().input().keyDown(key);
        d.host->frame();
        d.engine().input().keyUp(key);
    }
    PlayerNetworkControl& pnc(Device& d, const char* role) {
        return *d.fighter(role)->getComponent<PlayerNetworkControl>();
    }
};

TEST_F(InTheRound, EveryMoveEachOwnerBeganIsPlayedOnceByItsMirrorInTheSameVariant) {
    // Two players pressing at an irregular human pace, now and then twice in
    // quick succession (the second press comes mid-attack, and the fighter
    // may or may not act on it), while the other's blows land on them.
    std::mt19937 dice(7);
    const char* keys[] = {"J", "J", "K", "J", "K", "Space"};
    for (int press = 0; press < 24; ++press) {
        Device& who = press % 2 ? *rig.b : *rig.a;
        tap(who, keys[dice() % 6]);
        frames(press % 5 == 3 ? 4 : 14 + int(dice() % 30));
    }
    frames(90);  // the last moves arrive and play
    EXPECT_GE(hostThere.attacks() + clientThere.attacks(), 10) << "the fighters really fought";
    EXPECT_EQ(joined(hostHere.entered), joined(hostThere.entered));
    EXPECT_EQ(joined(clientHere.entered), joined(clientThere.entered));
    // What the report counts: the same attacks on both sides.
    EXPECT_EQ(pnc(*rig.a, "HostPlayer").attacksBegun(), hostThere.attacks());
    EXPECT_EQ(pnc(*rig.b, "HostPlayer").attacksArrived(), hostThere.attacks());
    EXPECT_EQ(pnc(*rig.b, "HostPlayer").attacksBegun(), hostThere.attacks());
    EXPECT_EQ(pnc(*rig.a, "ClientPlayer").attacksBegun(), clientThere.attacks());
}

TEST_F(InTheRound, AMirrorReelingFromABlowThatLandedOnlyOnItsDeviceStillThrowsTheAttack) {
    Animator& mirror = *rig.b->fighter("HostPlayer")->getComponent<Animator>();
    tap(*rig.a, "K");
    // The kick is on its way; here the mirror is struck meanwhile.
    mirror.setFloat(animnames::kHitID, 2.0f);
    mirror.setTrigger(animnames::kHit);
    realTimeFrames(60);
    ASSERT_EQ(hostThere.attacks(), 1);
    ASSERT_EQ(joined(hostHere.entered), joined(hostThere.entered));
    // Thrown as the owner threw it, not once the reaction here is over (at
    // 0.6 s): a send, the trip and a moment's wait.
    EXPECT_LE(hostHere.frames[0] - hostThere.frames[0], 18);
}

TEST_F(InTheRound, APressTheOwnersFighterNeverActedOnIsNotPlayedByTheMirror) {
    // A phone player: the on-screen buttons hold their flags as pressed,
    // whatever the fighter can do. Punches are not thrown from the guard,
    // and a press waits only a moment for the guard to drop.
    FKManage& m = *rig.a->manager();
    m.ControlScheme = ControlSetUp::Mobile;
    frames(2);
    m.BlockFunc(1);
    realTimeFrames(10);
    m.PunchFunc(1);
    realTimeFrames(6);
    m.PunchFunc(0);
    realTimeFrames(40);
    m.BlockFunc(0);
    realTimeFrames(40);
    EXPECT_EQ(hostThere.attacks(), 0);
    EXPECT_EQ(hostHere.attacks(), 0);
    EXPECT_EQ(pnc(*rig.b, "HostPlayer").attacksArrived(), 0);
    // The same buttons throw a punch once the guard is down. The mirror is
    // given up to 3 s to play it: a loaded machine (the sanitizer build
    // beside the suite) can hold the trip longer than 40 frames.
    m.PunchFunc(1);
    realTimeFrames(6);
    m.PunchFunc(0);
    realTimeFrames(40);
    for (int i = 0; i < 180 && hostHere.attacks() < 1; ++i) realTimeFrames(1);
    EXPECT_EQ(hostThere.attacks(), 1);
    EXPECT_EQ(joined(hostHere.entered), joined(hostThere.entered));
}

// The shipped controller's attacks and dodge, as the replication reads them.
struct ExpectedMove {
    const char* state;
    MoveKind kind;
    int style;
};
void PrintTo(const ExpectedMove& m, std::ostream* os) { *os << m.state; }

struct ControllerMoves : ::testing::TestWithParam<ExpectedMove> {};

TEST_P(ControllerMoves, AreReadFromTheFightersTransitions) {
    static anim::ClipLibrary clips;
    static const anim::ControllerResult fighter = anim::loadControllerByName("fighter", clips);
    ASSERT_TRUE(fighter) << fighter.error();
    const anim::ControllerDef& def = *fighter.value();
    const std::vector<FighterMove> moves = movesOf(def);
    const int index = def.stateIndex(GetParam().state);
    ASSERT_GE(index, 0) << GetParam().state;
    EXPECT_EQ(moves[std::size_t(index)].kind, GetParam().kind);
    EXPECT_EQ(moves[std::size_t(index)].style, GetParam().style);
}

INSTANTIATE_TEST_SUITE_P(
    Fighter, ControllerMoves,
    ::testing::Values(
        ExpectedMove{"Jab", MoveKind::Punch, 0}, ExpectedMove{"Cross", MoveKind::Punch, 1},
        ExpectedMove{"LeadHook", MoveKind::Punch, 2}, ExpectedMove{"RearHook", MoveKind::Punch, 3},
        ExpectedMove{"Uppercut", MoveKind::Punch, 4}, ExpectedMove{"FrontKick", MoveKind::Kick, 0},
        ExpectedMove{"LowKick", MoveKind::Kick, 1}, ExpectedMove{"BodyKick", MoveKind::Kick, 2},
        ExpectedMove{"HighKick", MoveKind::Kick, 3}, ExpectedMove{"SpinningBackKick", MoveKind::Kick, 4},
        ExpectedMove{"Dodge", MoveKind::Dodge, 0}, ExpectedMove{"Locomotion", MoveKind::None, 0},
        ExpectedMove{"Block", MoveKind::None, 0}, ExpectedMove{"HitBody", MoveKind::None, 0}),
    [](const ::testing::TestParamInfo<ExpectedMove>& i) { return std::string(i.param.state); });

}  // namespace
}  // namespace rh::online::test
