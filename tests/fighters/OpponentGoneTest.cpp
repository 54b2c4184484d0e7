// A fighter whose opponent is destroyed in the middle of the shipped fight:
// everything that held the opponent (the fighters, the computer, the match,
// the camera) reads it as gone and goes on without it; nothing reads the
// freed object (the sanitizer build would report it).
#include <gtest/gtest.h>

#include <filesystem>

#include "ShippedFight.h"
#include "app/GameHost.h"
#include "fighters/AIControlInput.h"
#include "fighters/User_Stats.h"
#include "match/FKManage.h"
#include "platform/core/Log.h"

namespace rh::test {
namespace {

class OpponentGone : public ShippedFight {
protected:
    OpponentGone() : ShippedFight(5) {}
    void frames(int n) {
        for (int i = 0; i < n; ++i) host_->frame(1.0f / 60.0f);
    }
};

TEST_F(OpponentGone, TheFightGoesOnWithoutTheDestroyedOpponent) {
    frames(8 * 60);  // past the intro shots, into the fight
    GameObject* enemy = manager().Enemy.get();
    GameObject* local = manager().LocalPlayer.get();
    ASSERT_NE(enemy, nullptr);
    ASSERT_NE(local, nullptr);
    auto* me = local->getComponent<User_Stats>();
    ASSERT_TRUE(me->Target.is(enemy));
    const glm::vec3 before = local->transform().position();

    host_->engine().destroy(enemy);
    frames(3 * 60);  // freed at the end of the first frame; then three seconds on

    EXPECT_FALSE(manager().Enemy) << "the match sees its opponent gone";
    EXPECT_FALSE(me->Target) << "the fighter sees its target gone";
    EXPECT_TRUE(me->Alive);
    EXPECT_LT(glm::distance(local->transform().position(), before), 1.5f)
        << "with nothing to face the fighter does not walk off after it";
}

TEST_F(OpponentGone, TheComputerLosesItsTargetAndStopsAttacking) {
    frames(8 * 60);
    GameObject* local = manager().LocalPlayer.get();
    GameObject* enemy = manager().Enemy.get();
    ASSERT_NE(local, nullptr);
    auto* ai = enemy->getComponent<AIControlInput>();
    ASSERT_NE(ai, nullptr) << "the offline opponent is the computer";
    host_->engine().destroy(local);
    frames(2 * 60);
    EXPECT_FALSE(ai->Target);
    auto* them = enemy->getComponent<User_Stats>();
    EXPECT_FALSE(them->Punch || them->Kick) << "no blows thrown at nobody";
}

}  // namespace
}  // namespace rh::test
