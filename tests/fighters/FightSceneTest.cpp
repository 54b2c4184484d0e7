// The fighters' components in the shipped fight scene: who faces whom, and
// the computer opponent's blows going through the real animation, physics
// and match flow.
#include <gtest/gtest.h>

#include <filesystem>

#include "ShippedFight.h"
#include "app/GameHost.h"
#include "fighters/AIControlInput.h"
#include "fighters/HitReaction.h"
#include "fighters/User_Stats.h"
#include "match/FKManage.h"
#include "platform/core/Log.h"

namespace rh::test {
namespace {

class FightScene : public ShippedFight {
protected:
    FightScene() : ShippedFight(11) {}
    User_Stats& local() { return *manager().LocalPlayer->getComponent<User_Stats>(); }
    User_Stats& enemy() { return *manager().Enemy->getComponent<User_Stats>(); }
    bool runUntil(const std::function<bool()>& done, int maxFrames, float dt) {
        for (int i = 0; i < maxFrames && !done(); ++i) host_->frame(dt);
        return done();
    }
};

TEST_F(FightScene, FightersFaceEachOtherAndTheComputerThrowsBlows) {
    host_->frame();
    host_->frame();
    ASSERT_NE(manager().LocalPlayer, nullptr);
    ASSERT_NE(manager().Enemy, nullptr);
    EXPECT_EQ(local().Target, manager().Enemy);
    EXPECT_EQ(enemy().Target, manager().LocalPlayer);
    EXPECT_TRUE(enemy().Is_enemy);
    EXPECT_EQ(manager().LocalPlayer->getComponent<HitReaction>()->Global_Script, &manager());
    ASSERT_NE(manager().Enemy->getComponent<AIControlInput>(), nullptr);

    // At most 2000 frames of 1/30 s, about 67 s of game, for the round to begin.
    ASSERT_TRUE(runUntil([&] { return manager().RoundStarted; }, 2000, 1.0f / 30.0f))
        << "the round never started";
    // The player stands idle; the computer closes in and throws: its attack
    // animations reach SetDamage through their events.
    HitReaction& enemyHit = *manager().Enemy->getComponent<HitReaction>();
    // Remembers a punch or kick across frames, because the input flag may be down again by the
    // time the animation event sets Damage. The limit of 30 * 30 frames is 30 s.
    bool threw = false;
    EXPECT_TRUE(runUntil(
        [&] {
            threw = threw || enemy().Punch || enemy().Kick;
            return threw && enemyHit.Damage > 0.0f;
        },
        30 * 30, 1.0f / 30.0f))
        << "threw " << threw << ", distance "
        << glm::distance(manager().LocalPlayer->transform().position(),
                         manager().Enemy->transform().position());
    EXPECT_TRUE(local().Alive);
}

}  // namespace
}  // namespace rh::test
