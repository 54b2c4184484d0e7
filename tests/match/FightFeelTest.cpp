// How the fight plays in the real scene, through the keyboard and the
// shipped fighter controller: a held block holds against the computer, no
// rhythm of jabs locks either side, presses during an attack are not lost,
// heavy blows knock a hurt fighter down and it gets up again.
#include <gtest/gtest.h>

#include <algorithm>

#include "MatchHost.h"
#include "app/MatchWatch.h"
#include "common/PrefKeys.h"
#include "fighters/AIControlInput.h"
#include "fighters/BlowLog.h"
#include "fighters/HitReaction.h"
#include "platform/components/Animator.h"
#include "platform/core/Engine.h"

namespace rh::test {
namespace {

constexpr float kDt = 1.0f / 60.0f;

auto level(int n) {
    return [n](PrefStore& p) {
        p.setInt(prefkeys::kSelectEnemyMod, 1);
        p.setInt(prefkeys::kLevel, n);
    };
}

bool attacking(const Animator& a) {
    for (const char* s : {"Jab", "Cross", "LeadHook", "RearHook", "Uppercut", "FrontKick", "LowKick",
                          "BodyKick", "HighKick", "SpinningBackKick"})
        if (a.currentStateIs(s)) return true;
    return false;
}

// An opponent that only jabs, as fast as its pause allows, and never blocks.
void makeJabber(AIControlInput& ai) {
    ai.PunchStyles = {0};
    ai.KickStyles = {0};
    ai.KickChance = 0.0f;
    ai.BlockDie = 5;
    ai.PunchDelayTime = 0.3f;
    ai.RestBalance = 0.0f;
}

// Neither side is knocked out during a long test.
void keepStanding(MatchHost& m) {
    m.local().Health = std::max(m.local().Health, 60.0f);
    m.enemy().Health = std::max(m.enemy().Health, 60.0f);
}

class Fight : public ::testing::Test {
protected:
    void boot(int lvl, std::uint64_t seed = 3) {
        m = std::make_unique<MatchHost>("OfflineFight", level(lvl), seed);
        std::string err;
        ASSERT_TRUE(m->boot(err)) << err;
        watch = std::make_unique<app::MatchWatch>(m->engine());
        ASSERT_TRUE(m->startRound(kDt));
    }
    Input& in() { return m->engine().input(); }
    Animator& anim(GameObject* f) { return *f->getComponent<Animator>(); }
    BlowLog& log() { return *m->engine().service<BlowLog>(); }
    std::unique_ptr<MatchHost> m;
    std::unique_ptr<app::MatchWatch> watch;
};

TEST_F(Fight, HeldBlockHoldsAgainstTheComputerUntilItIsWornDown) {
    boot(8);
    in().keyDown("Block");
    m->frames(30);
    GameObject* enemy = m->manager().Enemy.get();
    const BlowLog::Counts before = log().of(enemy);
    BlowLog::Counts atBreak = before;
    int framesOutOfGuard = 0;
    for (int i = 0; i < 60 * 40 && m->local().guardBreaks() == 0; ++i) {
        keepStanding(*m);
        atBreak = log().of(enemy);
        m->frame();
        if (!m->local().Block) ++framesOutOfGuard;
    }
    // Until it breaks, the guard takes every blow that reaches it.
    const int reached = (atBreak.landed - before.landed) + (atBreak.blocked - before.blocked);
    const int blocked = atBreak.blocked - before.blocked;
    ASSERT_GE(reached, 2) << "the opponent kept attacking the guard";
    EXPECT_EQ(blocked, reached) << blocked << " of " << reached << " blows blocked";
    EXPECT_EQ(framesOutOfGuard, 0) << "the Block field stays true while the button is held";
    // A guard held against steady pressure does not last for ever.
    EXPECT_EQ(m->local().guardBreaks(), 1);
}

// The longest stretch, in seconds, that a fighter spent without a moment
// free to act (in free movement or its guard).
struct LockWatch {
    float longest = 0.0f, current = 0.0f, freeTime = 0.0f;
    void add(const Animator& a, float dt) {
        if (a.currentStateIs("Locomotion") || a.currentStateIs("Block") || attacking(a)) {
            current = 0.0f;
            freeTime += dt;
        } else {
            current += dt;
            longest = std::max(longest, current);
        }
    }
};

TEST_F(Fight, JabPressureLocksNeitherSide) {
    // The computer jabs a player who does nothing: the player still gets
    // moments to act, and a punch pressed in the middle of it comes out.
    boot(10);
    GameObject* local = m->manager().LocalPlayer.get();
    GameObject* enemy = m->manager().Enemy.get();
    makeJabber(*enemy->getComponent<AIControlInput>());
    LockWatch player;
    int playerAttacks = 0;
    bool wasAttacking = false;
    for (int i = 0; i < 60 * 20; ++i) {
        keepStanding(*m);
        if (i % 90 == 45) in().keyDown("Punch");
        if (i % 90 == 48) in().keyUp("Punch");
        m->frame();
        player.add(anim(local), kDt);
        const bool now = attacking(anim(local));
        playerAttacks += now && !wasAttacking;
        wasAttacking = now;
    }
    EXPECT_GT(log().of(enemy).landed, 15) << "the pressure was real";
    EXPECT_LE(player.longest, 1.0f) << "never reeling for more than a second at a stretch";
    EXPECT_GE(playerAttacks, 3) << "the player's punches still came out";

    // The other way round: the player taps punch every 0.42 s at the top
    // opponent, which still finds moments of its own to fight back.
    boot(10, 5);
    local = m->manager().LocalPlayer.get();
    enemy = m->manager().Enemy.get();
    LockWatch opponent;
    const BlowLog::Counts before = log().of(enemy);
    for (int i = 0; i < 60 * 20; ++i) {
        keepStanding(*m);
        if (i % 25 == 0) in().keyDown("Punch");
        if (i % 25 == 3) in().keyUp("Punch");
        m->frame();
        opponent.add(anim(enemy), kDt);
    }
    const BlowLog::Counts after = log().of(enemy);
    EXPECT_GE(log().of(local).landed, 8) << "the pressure was real";
    EXPECT_LE(opponent.longest, 1.0f);
    EXPECT_GE((after.thrown - before.thrown), 5) << "the opponent fought back";
}

TEST_F(Fight, SecondPressDuringAnAttackIsTakenWhenItEnds) {
    boot(1);
    GameObject* enemy = m->manager().Enemy.get();
    m->engine().destroy(enemy->getComponent<AIControlInput>());
    m->frames(10);
    Animator& a = anim(m->manager().LocalPlayer.get());
    // The second press comes a few frames into the first attack, long
    // before it is over.
    in().keyDown("Punch");
    m->frame();
    in().keyUp("Punch");
    ASSERT_TRUE(m->runUntil([&] { return attacking(a); }, 10, kDt)) << "the first punch starts";
    m->frames(6);
    ASSERT_TRUE(attacking(a));
    in().keyDown("Punch");
    m->frame();
    in().keyUp("Punch");
    // The first attack ends, and the second one follows it.
    ASSERT_TRUE(m->runUntil([&] { return !attacking(a) || a.isInTransition(); }, 60, kDt));
    bool second = false;
    for (int i = 0; i < 40 && !second; ++i) {
        m->frame();
        second = attacking(a) && a.currentState().normalizedTime < 0.5;
    }
    EXPECT_TRUE(second) << "the press made during the first attack was taken";
}

TEST_F(Fight, WalkingIntoTheOpponentNeverPassesThroughIt) {
    boot(1);
    GameObject* local = m->manager().LocalPlayer.get();
    GameObject* enemy = m->manager().Enemy.get();
    m->engine().destroy(enemy->getComponent<AIControlInput>());
    const float closest = local->getComponent<User_Stats>()->ClosestApart;
    EXPECT_EQ(closest, 0.7f);
    in().keyDown("Right");
    float nearest = 10.0f;
    for (int i = 0; i < 60 * 4; ++i) {
        if (i % 30 == 0) in().keyDown("Punch");
        if (i % 30 == 3) in().keyUp("Punch");
        m->frame();
        nearest =
            std::min(nearest, glm::distance(local->transform().position(), enemy->transform().position()));
    }
    EXPECT_LT(nearest, 0.8f) << "it did walk in";
    // The lunges of the attacks stop at the same distance as the walk.
    EXPECT_GE(nearest, closest - 0.002f) << "but stayed clear of the opponent's body";
}

TEST_F(Fight, HeavyBlowKnocksAHurtFighterDownAndItGetsUp) {
    boot(1);
    GameObject* enemy = m->manager().Enemy.get();
    m->engine().destroy(enemy->getComponent<AIControlInput>());
    Animator& e = anim(enemy);
    const float threshold = m->manager().LocalPlayer->getComponent<HitReaction>()->KnockdownHealth;
    // Punches and kicks with their random styles, until an uppercut or a
    // roundhouse kick lands clean. The opponent is kept just above the
    // knockdown threshold, so any blow leaves it below, and far from a knockout.
    bool fell = false, heavy = false;
    in().keyDown("Right");  // walks in to reach
    for (int i = 0; i < 60 * 60 && !fell; ++i) {
        m->enemy().Health = threshold + 0.25f;
        if (i % 40 == 0) in().keyDown(i % 80 == 0 ? "Punch" : "Kick");
        if (i % 40 == 3) {
            in().keyUp("Punch");
            in().keyUp("Kick");
        }
        m->frame();
        heavy |= e.currentStateIs("HitHeavy");
        fell |= e.currentStateIs("Fall");
    }
    ASSERT_TRUE(fell) << "no heavy blow knocked the opponent down";
    in().keyUp("Right");
    EXPECT_TRUE(heavy) << "the heavy reaction leads into the fall";
    EXPECT_TRUE(m->enemy().Alive);
    m->enemy().Health = 50.0f;
    bool gotUp = false;
    for (int i = 0; i < 60 * 6 && !gotUp; ++i) {
        m->frame();
        gotUp = e.currentStateIs("GetUpSupine") || e.currentStateIs("GetUpProne");
    }
    ASSERT_TRUE(gotUp);
    EXPECT_TRUE(m->runUntil([&] { return e.currentStateIs("Locomotion"); }, 60 * 4, kDt))
        << "back on its feet";
}

}  // namespace
}  // namespace rh::test
