// Whole matches in the real fight scene: a keyboard fight against an
// opponent that only stands there, the knockout's ragdoll, and a match the
// computer plays on both sides with its report checked against the scene.
#include <gtest/gtest.h>

#include "MatchHost.h"
#include "app/AttractMode.h"
#include "app/MatchWatch.h"
#include "common/PrefKeys.h"
#include "fighters/AIControlInput.h"
#include "platform/components/Puppet.h"
#include "platform/core/Dump.h"
#include "platform/physics/Puppet.h"
#include "platform/ui/Text.h"

namespace rh::test {
namespace {

void levelOne(PrefStore& p) {
    p.setInt(prefkeys::kSelectEnemyMod, 1);
    p.setInt(prefkeys::kLevel, 1);
}

TEST(WholeMatch, KeyboardFighterKnocksOutAStandingOpponent) {
    MatchHost m("OfflineFight", levelOne, 5);
    std::string err;
    ASSERT_TRUE(m.boot(err)) << err;
    m.frame();
    // The opponent only stands there: no computer player.
    GameObject* enemy = m.manager().Enemy.get();
    m.engine().destroy(enemy->getComponent<AIControlInput>());
    ASSERT_TRUE(m.startRound(1.0f / 60));

    Input& in = m.engine().input();
    in.keyDown("Right");  // walks in toward the opponent
    bool sawWalkIn = false, sawPunch = false;
    float lowestStamina = 100.0f;
    const int maxFrames = 60 * 240;
    int frame = 0;
    // Punches and kicks, with a breather whenever stamina runs low, as a
    // player would.
    bool resting = false;
    for (; frame < maxFrames && !m.manager().MatchEnded; ++frame) {
        if (m.local().Stamina < 30.0f) resting = true;
        if (m.local().Stamina > 90.0f) resting = false;
        const char* key = (frame / 30) % 3 == 2 ? "K" : "J";
        if (!resting && frame % 30 == 0) in.keyDown(key);
        if (frame % 30 == 2) in.keyUp(key);
        m.frame();
        sawWalkIn |= m.local().Dir == 1.0f;
        sawPunch |= m.local().Punch;
        lowestStamina = std::min(lowestStamina, m.local().Stamina);
    }
    EXPECT_TRUE(sawWalkIn);
    EXPECT_TRUE(sawPunch);
    EXPECT_LT(lowestStamina, 90.0f) << "attacking costs stamina";
    ASSERT_TRUE(m.manager().MatchEnded) << "no knockout after " << frame << " frames";
    EXPECT_TRUE(m.manager().playerwon);
    EXPECT_FALSE(m.enemy().Alive);
    EXPECT_GT(m.manager().LocalScore, 0);
    // The dump shows the result the way the command line writes it.
    auto dump = dumpScene(m.engine());
    bool found = false;
    for (auto& o : dump["objects"])
        for (auto& c : o["components"])
            if (c["type"] == "FKManage") {
                EXPECT_EQ(c["fields"]["playerwon"], true);
                found = true;
            }
    EXPECT_TRUE(found);
}

TEST(WholeMatch, KnockedOutFighterFallsAsARagdollOntoTheMat) {
    MatchHost m("OfflineFight", levelOne, 5);
    std::string err;
    ASSERT_TRUE(m.boot(err)) << err;
    ASSERT_TRUE(m.startRound(1.0f / 60));
    m.frames(30);
    auto* puppet = m.manager().Enemy->getComponent<Puppet>();
    ASSERT_NE(puppet, nullptr);
    ASSERT_NE(puppet->ragdoll(), nullptr) << "the fighter has a ragdoll in the physics world";
    m.enemy().Health = 0.0f;
    // Three seconds of game time, slow motion included.
    const double until = m.engine().time().gameTime + 3.0;
    while (m.engine().time().gameTime < until) m.frame();
    EXPECT_EQ(puppet->state, PuppetState::Dead);
    glm::vec3 pelvis = puppet->ragdoll()->pelvisPosition();
    EXPECT_GT(pelvis.y, 0.03f);
    EXPECT_LT(pelvis.y, 0.4f) << "lies on the mat";
    for (int i = 0; i < 120; ++i) {
        m.frame();
        glm::vec3 p = puppet->ragdoll()->pelvisPosition();
        ASSERT_LT(std::abs(p.x), 3.1f);
        ASSERT_LT(std::abs(p.z), 3.1f);
        ASSERT_GT(p.y, 0.0f);
    }
    EXPECT_TRUE(m.manager().playerwon);
}

TEST(WholeMatch, KnockedOutFighterStopsWhereItFellAndItsRagdollComesToRest) {
    MatchHost m("OfflineFight", levelOne, 9);
    std::string err;
    ASSERT_TRUE(m.boot(err)) << err;
    ASSERT_TRUE(m.startRound(1.0f / 60));
    m.frames(60);
    GameObject* enemy = m.manager().Enemy.get();
    auto* puppet = enemy->getComponent<Puppet>();
    ASSERT_NE(puppet, nullptr);
    // Knocked out while walking in: the last inputs must not walk the body on.
    m.enemy().Dir = 1.0f;
    m.enemy().Speed = 1.0f;
    m.enemy().Health = 0.0f;
    m.frames(2);
    const glm::vec3 fellAt = enemy->transform().position();
    bool rested = false;
    for (int i = 0; i < 60 * 8 && !rested; ++i) {
        m.frame();
        rested = puppet->ragdoll() && puppet->ragdoll()->resting();
    }
    EXPECT_EQ(m.enemy().Dir, 0.0f);
    EXPECT_EQ(m.enemy().Speed, 0.0f);
    EXPECT_LT(glm::distance(enemy->transform().position(), fellAt), 0.05f)
        << "the capsule stops where it fell";
    EXPECT_TRUE(rested) << "the ragdoll settles and sleeps within eight seconds";
    EXPECT_LT(puppet->ragdoll()->pelvisPosition().y, 0.4f) << "on the mat";
}

TEST(WholeMatch, AttractMatchEndsInAKnockoutAndItsReportMatchesTheScene) {
    MatchHost m("OfflineFight", levelOne, 11);
    std::string err;
    ASSERT_TRUE(m.boot(err)) << err;
    ASSERT_TRUE(app::enableAttractMode(m.engine()));
    app::MatchWatch watch(m.engine());
    for (int i = 0; i < 60 * 600 && !watch.over(); ++i) {
        m.frame();
        watch.afterFrame();
    }
    ASSERT_TRUE(watch.over()) << "no knockout in ten minutes";
    auto report = watch.report(0.0);
    FKManage& k = m.manager();
    EXPECT_EQ(report["winner"], k.playerwon ? "player" : "opponent");
    EXPECT_EQ(report["LocalScore"], k.LocalScore);
    EXPECT_FLOAT_EQ(report["player"]["health"].get<float>(), m.local().Health);
    EXPECT_FLOAT_EQ(report["opponent"]["health"].get<float>(), m.enemy().Health);
    EXPECT_FLOAT_EQ(report["player"]["stamina"].get<float>(), m.local().Stamina);
    EXPECT_EQ(report["player"]["fighter"], k.LocalPlayer->name());
    EXPECT_EQ(report["opponent"]["fighter"], k.Enemy->name());
    EXPECT_NE(m.local().Alive, m.enemy().Alive) << "one fighter is down";
    // The match is over NumberOfRounds + 1 frames after the knockout test
    // first sees the fighter down: on the frame it went down or the next.
    const auto over = report["frames"].get<std::uint64_t>(),
               down = report["knockout"]["frame"].get<std::uint64_t>();
    EXPECT_GE(over, down + 2);
    EXPECT_LE(over, down + 3);
    for (const char* side : {"player", "opponent"}) {
        auto blows = report[side]["blows"];
        EXPECT_LE(blows["landed"].get<int>() + blows["blocked"].get<int>(), blows["thrown"].get<int>())
            << side;
    }
    EXPECT_GT(report[k.playerwon ? "player" : "opponent"]["blows"]["landed"].get<int>(), 0);
    EXPECT_GT(k.LocalScore > 0, report["player"]["blows"]["landed"].get<int>() == 0)
        << "points come from the player's landed blows";
    EXPECT_EQ(k.Player1NameUI->text.find("(AI)") != std::string::npos, true)
        << "the plate says the computer plays";
}

}  // namespace
}  // namespace rh::test
