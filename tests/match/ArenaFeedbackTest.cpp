// What the fight sounds and looks like around the blows, in the real scene:
// kits that never match, the music ducking under landed blows, the crowd
// rising on hard ones and roaring at the knockout.
#include <gtest/gtest.h>

#include <algorithm>

#include "MatchHost.h"
#include "common/PrefKeys.h"
#include "content/HumanBody.h"
#include "fighters/AIControlInput.h"
#include "fighters/CrowdState.h"
#include "fighters/HitReaction.h"
#include "match/ArenaMix.h"
#include "match/KitColours.h"
#include "platform/components/Animator.h"
#include "platform/components/Sound.h"
#include "platform/core/Engine.h"

namespace rh::test {
namespace {

// Boots the real OfflineFight scene and checks what surrounds the blows: kits kept apart in
// colour, music and crowd volume, cheering spectators and the flash on a struck body. The kit
// tests take the smallest RGB distance between the shorts and gloves of two bodies, leaving alpha
// out, and hold it to at least 0.45. The other tests share a fixture that starts a round, takes
// away the opponent's AI and lands blows through the local player's HitReaction. The effects are
// then read from the opponent's body, the arena mix and the crowd, mostly after a few frames have
// run.
float closestPart(const HumanBody& a, const HumanBody& b) {
    auto d = [](glm::vec4 x, glm::vec4 y) { return glm::distance(glm::vec3(x), glm::vec3(y)); };
    return std::min(
        {d(a.shorts, b.shorts), d(a.gloves, b.gloves), d(a.shorts, b.gloves), d(a.gloves, b.shorts)});
}

TEST(Kits, EveryPlayerAndOpponentWearClearlyDifferentColours) {
    MatchHost m("OfflineFight");
    std::string err;
    ASSERT_TRUE(m.boot(err)) << err;
    FKManage& g = m.manager();
    int changed = 0;
    for (const ObjectRef& p : g.Players)
        for (const ObjectRef& e : g.Enemies) {
            // The player's body is read in place and is const, so a clash can be settled only by
            // changing the opponent's kit.
            const HumanBody& mine = *p->getComponent<HumanBody>();
            HumanBody theirs = *e->getComponent<HumanBody>();  // a copy: the scene keeps its own
            // The distance is measured after this call, on the copy it may have recoloured. The
            // result is added up as the sign that a kit had to change.
            changed += kits::keepApart(mine, theirs);
            EXPECT_GE(closestPart(mine, theirs), 0.45f) << p->name() << " against " << e->name();
        }
    // Without this check the test would also pass on a roster whose colours never clash, and would
    // then say nothing about keepApart.
    EXPECT_GT(changed, 0) << "the roster has clashing pairs, so the rule is seen at work";
}

TEST(Kits, ClashingOpponentChangesIntoAnotherKitWhenPlaced) {
    // Dante (player 3) and Ray (level 0) wear the same green.
    MatchHost m("OfflineFight", [](PrefStore& p) {
        // The preset picks both fighters, so the pair on stage is known to clash before the match
        // begins.
        p.setInt(prefkeys::kPlayerSelected, 3);
        p.setInt(prefkeys::kSelectEnemyMod, 1);
        p.setInt(prefkeys::kLevel, 0);
    });
    std::string err;
    ASSERT_TRUE(m.boot(err)) << err;
    // These are references to the live components, not copies, so the same two names show the new
    // colours after the frame below.
    const HumanBody& a = *m.manager().LocalPlayer->getComponent<HumanBody>();
    const HumanBody& b = *m.manager().Enemy->getComponent<HumanBody>();
    // Boot alone must leave the clash standing. If the kits already differed here, the check after
    // the frame would prove nothing.
    ASSERT_LT(closestPart(a, b), 0.45f) << "the scene's kits clash";
    m.frame();
    EXPECT_GE(closestPart(a, b), 0.45f);
}

class Feedback : public ::testing::Test {
protected:
    // The order matters: the round must be running before the mix is looked up, and the opponent's
    // AI goes before the 30 settling frames, so that it cannot strike during them.
    void SetUp() override {
        std::string err;
        ASSERT_TRUE(m.boot(err)) << err;
        ASSERT_TRUE(m.startRound(1.0f / 60));
        mix = findArenaMix(m.engine());
        ASSERT_NE(mix, nullptr);
        // The raw pointers do not own their sources. They hold only as long as the scene in m
        // stays loaded, which it does in these tests.
        music = mix->Music.get();
        crowd = mix->Crowd.get();
        // The two stand close and still: blows come only from the test.
        m.engine().destroy(m.manager().Enemy->getComponent<AIControlInput>());
        m.frames(30);
    }
    // Strikes the opponent on behalf of the local player. Damage has to be set before HitReact,
    // which takes only the hit number. The effects may start within the call itself, so some tests
    // look at them before running a frame.
    void blow(float damage, int hitID = 0) {
        HitReaction& h = *m.manager().LocalPlayer->getComponent<HitReaction>();
        h.Damage = damage;
        // The opponent is put back 0.8 in front of the player each time, since an earlier blow may
        // have moved the fighters apart and the next one has to land.
        m.manager().Enemy->transform().setPosition(m.manager().LocalPlayer->transform().position() +
                                                   m.manager().LocalPlayer->transform().forward() * 0.8f);
        h.HitReact(hitID);
    }
    // Counts the spectators whose animator celebrates although their own Celeberate flag is off.
    // Those with the flag on are left out, so the count can be zero at rest and a rise comes from
    // the blow.
    int cheering() {
        int n = 0;
        for (CrowdState* c : m.engine().findObjectsOfType<CrowdState>())
            n += c->getComponent<Animator>()->getBool("Celebrate") && !c->Celeberate;
        return n;
    }
    MatchHost m{"OfflineFight", [](PrefStore& p) {
                    p.setInt(prefkeys::kSelectEnemyMod, 1);
                    p.setInt(prefkeys::kLevel, 1);
                }};
    ArenaMix* mix = nullptr;
    AudioSource* music = nullptr;
    AudioSource* crowd = nullptr;
};

TEST_F(Feedback, MusicDucksUnderALandedBlowAndComesBack) {
    // Read before the blow, as the level that the music has to drop from and return to.
    const float rest = music->volume;
    EXPECT_FLOAT_EQ(rest, mix->MusicVolume);
    blow(3.0f);
    m.frame();
    EXPECT_LT(music->volume, rest * 0.6f) << "a light blow sits above the music";
    EXPECT_EQ(cheering(), 0) << "a light blow does not lift the crowd";
    // After 60 frames the volume must equal the resting value to float precision, so a duck that
    // left a small remainder behind would fail.
    m.frames(60);
    EXPECT_FLOAT_EQ(music->volume, rest);
}

TEST_F(Feedback, HardBlowLiftsTheCrowdAndTheKnockoutRoars) {
    const float calm = crowd->volume;
    // The damage of 3 in the test above leaves the crowd seated and 5.01 raises it, so the step
    // between a light and a hard blow lies between the two.
    blow(5.01f);
    m.frame();
    EXPECT_GT(cheering(), 0) << "the crowd rises";
    EXPECT_GT(crowd->volume, calm * 1.5f);
    // The crowd is given 240 frames to settle. Both the animators and the volume must be back
    // before the knockout part compares against calm again.
    m.frames(60 * 4);
    EXPECT_EQ(cheering(), 0) << "and sits down again";
    EXPECT_NEAR(crowd->volume, calm, 1e-3f);

    // Counted here because the first hard blow may already have played the sound. Only the
    // increase from this point is compared.
    const int booms = m.oneShotsOf("hardhit_boom");
    // With 0.5 health left, the blow of 5.01 is certain to exceed what remains.
    m.enemy().Health = 0.5f;
    blow(5.01f);  // the knockout blow: its own boom, then the knockout's
    m.frames(3);
    EXPECT_EQ(m.oneShotsOf("hardhit_boom"), booms + 2);
    EXPECT_GT(crowd->volume, calm * 2.0f) << "a roar";
    // A single hard blow needs just one cheering spectator to pass, while the knockout must bring
    // up more than 50.
    EXPECT_GT(cheering(), 50);
    m.frames(60);
    EXPECT_EQ(m.oneShotsOf("hardhit_boom"), booms + 2) << "the knockout lands once";
}

TEST_F(Feedback, StruckFighterFlashesForAMoment) {
    HumanBody& body = *m.manager().Enemy->getComponent<HumanBody>();
    blow(6.0f);
    // The flash is at full strength as soon as the blow returns, before a frame has run.
    EXPECT_FLOAT_EQ(body.hitFlash, 1.0f);
    m.frames(4);
    EXPECT_GT(body.hitFlash, 0.0f);
    m.frames(6);
    // The comparison is exact, so the fade has to stop at zero and neither run below it nor
    // approach it forever.
    EXPECT_EQ(body.hitFlash, 0.0f) << "gone within 0.15 s";
}

TEST_F(Feedback, FlashLightsTheStruckPart) {
    using anim::Bone;
    // Shifts the bone's bit down to the lowest place and tests it. For a bone of index 5, a mask
    // of 32 gives 1 and a mask of 16 gives 0.
    auto has = [](std::uint32_t bones, Bone b) { return (bones >> anim::boneIndex(b) & 1u) != 0; };
    HumanBody& body = *m.manager().Enemy->getComponent<HumanBody>();
    struct Case {
        int hitID;
        StruckPart part;
    };
    // Hit numbers as the attack clips send them: 0 and 1 head blows, 2 body blows.
    const Case cases[] = {{0, StruckPart::Head}, {2, StruckPart::Body}, {1, StruckPart::Head}};
    // The cases go head, body, head, so the part has to change in both directions and a value left
    // from the previous blow would be caught.
    for (const Case& k : cases) {
        m.frames(60);  // out of the last reaction, free to be stunned again
        // Cleared by hand so that a flash above zero can come only from the blow that follows.
        body.hitFlash = 0.0f;
        blow(3.0f, k.hitID);
        EXPECT_GT(body.hitFlash, 0.0f) << "hit " << k.hitID;
        EXPECT_EQ(body.hitFlashPart, k.part) << "hit " << k.hitID;
    }
    // The masks must not overlap where it shows: the chest belongs to the torso and not the head,
    // and the hands to neither.
    const std::uint32_t head = bonesOfPart(StruckPart::Head), torso = bonesOfPart(StruckPart::Body);
    EXPECT_TRUE(has(head, Bone::Head) && has(head, Bone::Neck));
    EXPECT_FALSE(has(head, Bone::Chest) || has(head, Bone::HandL) || has(head, Bone::HandR));
    EXPECT_TRUE(has(torso, Bone::Chest) && has(torso, Bone::Spine) && has(torso, Bone::Hips));
    EXPECT_FALSE(has(torso, Bone::Head) || has(torso, Bone::HandL) || has(torso, Bone::ThighL));
    // A zero mask means the whole figure here, so code that reads it must not take it for no bones
    // at all.
    EXPECT_EQ(bonesOfPart(StruckPart::Whole), 0u) << "no bits: the whole figure";
}

}  // namespace
}  // namespace rh::test
