// IK weights and goals, the fighter's own sounds, spectators, the practice
// animation, and the field lists that scene files and dumps use.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FighterRig.h"
#include "app/ComponentList.h"
#include "fighters/CrowdState.h"
#include "fighters/practice_animation.h"
#include "platform/components/Sound.h"
#include "platform/core/EngineRunner.h"
#include "platform/core/Log.h"

namespace rh::test {
namespace {

using nlohmann::json;

// One object built from scene-file JSON in an engine with the animation
// system, so the IK pass and state changes really run.
struct Stage {
    // `engine` comes before `animation`, which is built from it and is therefore destroyed first,
    // after the destructor has taken it out of the engine.
    EngineRunner engine;
    AnimationSystem animation{engine};
    // Not owned: the device is handed to the engine as a `unique_ptr`, so this pointer must not be
    // used after the engine is gone.
    audio::NullAudioDevice* audio = nullptr;
    std::vector<GameObject*> objects;

    explicit Stage(const json& objectList) {
        setLogToStderr(false);
        app::registerAllComponents(engine.registry());
        // `adoptService` is asked for the `AudioDevice` interface. The cast gets back the concrete
        // null device, whose recorded one-shots the tests read.
        audio = static_cast<audio::NullAudioDevice*>(
            engine.adoptService<audio::AudioDevice>(std::make_unique<audio::NullAudioDevice>()));
        engine.addSystem(&animation);
        objects = engine.instantiate(objectList);
        if (objects.empty()) ADD_FAILURE() << engine.lastError();
    }
    ~Stage() { engine.removeSystem(&animation); }
    void frame() { engine.runFrame(0.02f); }
};

// Puts the component under test after an Animator on the fighter and adds three targets it can
// name by id. The tests index the result by position: 0 is the fighter, 1 "look", 2 "left" and 3
// "right", so the order must not change.
json fighterWith(const json& extra) {
    json components = json::array({{{"type", "Animator"}, {"fields", {{"controller", "fighter"}}}}});
    components.push_back(extra);
    return json::array({
        {{"id", "f"}, {"name", "F"}, {"position", {1.0f, 0.0f, 2.0f}}, {"components", components}},
        {{"id", "look"}, {"name", "Look"}, {"position", {0.0f, 1.7f, 3.0f}}},
        {{"id", "left"}, {"name", "Left"}, {"position", {0.3f, 1.2f, 2.4f}}},
        {{"id", "right"},
         {"name", "Right"},
         {"position", {-0.3f, 1.2f, 2.4f}},
         {"rotation", {0.0f, 90.0f, 0.0f}}},
    });
}

// The weight gains 0.02 each frame and the look-at weight is 0.3 of it, so the first frame gives
// 0.02 and 0.006.
TEST(IKControlWeights, FadeInByTwoHundredthsPerFrame) {
    Stage s(fighterWith({{"type", "IKControl"}, {"fields", {{"ikActive", true}, {"lookObj", "look"}}}}));
    auto* ik = s.objects[0]->getComponent<IKControl>();
    auto* anim = s.objects[0]->getComponent<Animator>();
    s.frame();
    EXPECT_FLOAT_EQ(ik->WeightValue, 0.02f);
    EXPECT_FLOAT_EQ(anim->lookAtWeight(), 0.02f * 0.3f);
    // One frame has already run, so counting from 2 to 50 brings the total to 50 frames.
    for (int i = 2; i <= 50; ++i) s.frame();
    // Fifty float additions of 0.02 end just short of 1, so frame 51 adds another step and
    // overshoots to about 1.02. Frame 52 then sets exactly 1, where the weight stays.
    EXPECT_LT(ik->WeightValue, 1.0f);
    EXPECT_GT(ik->WeightValue, 0.99f);
    s.frame();  // 51
    EXPECT_NEAR(ik->WeightValue, 1.02f, 1e-3f);
    s.frame();  // 52
    EXPECT_EQ(ik->WeightValue, 1.0f);
    s.frame();
    EXPECT_EQ(ik->WeightValue, 1.0f);
    EXPECT_FLOAT_EQ(anim->lookAtWeight(), 0.3f);
}

// `ikActive` is left unset here, so the weight falls from its starting 1. It passes below zero for
// one frame (0.2 - 0.4 = -0.2) before the next frame sets it to 0.
TEST(IKControlWeights, FadeOutByFourTenthsPerFrame) {
    Stage s(fighterWith({{"type", "IKControl"}, {"fields", {{"WeightValue", 1.0f}}}}));
    auto* ik = s.objects[0]->getComponent<IKControl>();
    for (float expected : {0.6f, 0.2f, -0.2f, 0.0f, 0.0f}) {
        s.frame();
        EXPECT_NEAR(ik->WeightValue, expected, 1e-6f);
    }
}

TEST(IKControlGoals, HandsAndHeadFollowTheirTargetsAndAnEmptyGoalIsLeftAlone) {
    Stage s(fighterWith({{"type", "IKControl"},
                         {"fields",
                          {{"WeightValue", 1.0f},
                           {"ikActive", true},
                           {"lookObj", "look"},
                           {"leftHandObj", "left"},
                           {"rightHandObj", "right"}}}}));
    auto* ik = s.objects[0]->getComponent<IKControl>();
    auto* anim = s.objects[0]->getComponent<Animator>();
    // The weight starts at 1 with `ikActive` on, so it is already full and the first frame shows
    // the goals without any fade.
    s.frame();
    EXPECT_FLOAT_EQ(anim->ikPositionWeight(AvatarIKGoal::LeftHand), 1.0f);
    EXPECT_FLOAT_EQ(anim->ikPositionWeight(AvatarIKGoal::RightHand), 1.0f);
    EXPECT_EQ(anim->ikPosition(AvatarIKGoal::LeftHand), s.objects[2]->transform().position());
    EXPECT_EQ(anim->ikPosition(AvatarIKGoal::RightHand), s.objects[3]->transform().position());
    EXPECT_FLOAT_EQ(anim->lookAtWeight(), 0.3f);

    // The fist bump lets go of the left hand; the rest keeps working.
    ik->leftHandObj = nullptr;
    // Switching off drops the weight from 1 to 0.6 in the next frame. That tells the two hands
    // apart: the right one follows to 0.6, while the left one, now without a target, keeps the 1
    // written earlier.
    ik->ikActive = false;
    // Moving the target between frames shows that its position is read again in the next pass, not
    // remembered from the first.
    s.objects[3]->transform().setPosition({-0.2f, 1.1f, 2.5f});
    s.frame();
    EXPECT_FLOAT_EQ(anim->ikPositionWeight(AvatarIKGoal::LeftHand), 1.0f) << "untouched";
    EXPECT_FLOAT_EQ(anim->ikPositionWeight(AvatarIKGoal::RightHand), 0.6f);
    EXPECT_EQ(anim->ikPosition(AvatarIKGoal::RightHand), glm::vec3(-0.2f, 1.1f, 2.5f));
    EXPECT_FLOAT_EQ(anim->lookAtWeight(), 0.6f * 0.3f);
}

// The object carries an IKControl and nothing else, so its `animator` stays null. The direct call
// at the end runs the pass on that null whether or not the frame itself would have.
TEST(IKControlGoals, WithoutAnimatorThePassDoesNothing) {
    Stage s(json::array({{{"id", "f"}, {"name", "F"}, {"components", {{{"type", "IKControl"}}}}}}));
    auto* ik = s.objects[0]->getComponent<IKControl>();
    s.frame();
    EXPECT_EQ(ik->animator, nullptr);
    ik->onAnimatorIK();  // must not reach for a missing animator
}

// Each sound is tried twice in a fresh stage, once with its switch on and once with it off. Both
// times the message must find exactly one receiver, so a switched-off sound is still a method that
// runs and stays silent.
TEST(AudioControlSounds, EachEventPlaysItsClipOnlyWithItsSwitchOn) {
    struct Case {
        const char* method;
        const char* switchName;
        const char* clip;
        float volume;
    };
    const Case cases[] = {
        {"SwishSFX", "WeaponSounds", "swish", 0.8f},   {"SwashSFX", "WeaponSounds", "swash", 0.8f},
        {"GetUpSFX", "MovementSounds", "getup", 0.8f}, {"PainSFX1", "PainSounds", "pain1", 1.0f},
        {"PainSFX2", "PainSounds", "pain2", 1.0f},     {"PainSFX3", "PainSounds", "pain3", 1.0f},
    };
    // Keys are the component's field names and values are clip names. The two differ for some
    // sounds, such as `getupSFX` and "getup".
    const json clips = {{"getupSFX", "getup"}, {"swishSFX", "swish"}, {"swashSFX", "swash"},
                        {"pain1", "pain1"},    {"pain2", "pain2"},    {"pain3", "pain3"}};
    for (const Case& c : cases) {
        for (bool on : {true, false}) {
            json fields = clips;
            // The other switches get the opposite value, so a method that looked at the wrong one
            // would fail. With "SwishSFX" on, `WeaponSounds` alone is true; with it off, the other
            // two are true.
            fields["MovementSounds"] = fields["WeaponSounds"] = fields["PainSounds"] = !on;
            fields[c.switchName] = on;
            Stage s(fighterWith({{"type", "AudioControl"}, {"fields", fields}}));
            s.frame();
            // Drops whatever the first frame may have played, so the count below belongs to the
            // message alone.
            s.audio->clearOneShots();
            // As an animation event reaches it.
            ASSERT_EQ(s.objects[0]->sendMessage(c.method), 1) << c.method;
            const auto& shots = s.audio->oneShots();
            if (!on) {
                EXPECT_TRUE(shots.empty()) << c.method << " with " << c.switchName << " off";
                continue;
            }
            ASSERT_EQ(shots.size(), 1u) << c.method;
            EXPECT_EQ(shots[0].clip, sound::resolve(s.engine, SoundClip{c.clip})) << c.method;
            // Needed beside the comparison above, which would also hold if the name resolved to no
            // clip on both sides.
            EXPECT_NE(shots[0].clip, audio::kNoClip) << c.method;
            EXPECT_FLOAT_EQ(shots[0].volume, c.volume) << c.method;
            EXPECT_EQ(shots[0].position, s.objects[0]->transform().position()) << c.method;
        }
    }
}

// The first frame copies the component's choices into the animator. Later changes to the component
// must not reach it, so code that wants another animation has to set the animator parameters
// itself.
TEST(CrowdStateChoice, SpectatorParametersAreSetOnce) {
    Stage s(json::array(
        {{{"id", "fan"},
          {"name", "Fan"},
          {"components",
           {{{"type", "Animator"}, {"fields", {{"controller", "crowd"}}}},
            {{"type", "CrowdState"}, {"fields", {{"ID", 3}, {"Clap", true}, {"Celeberate", false}}}}}}}}));
    auto* anim = s.objects[0]->getComponent<Animator>();
    auto* crowd = s.objects[0]->getComponent<CrowdState>();
    s.frame();
    EXPECT_EQ(crowd->Anim, anim);
    EXPECT_FLOAT_EQ(anim->getFloat("animID"), 3.0f);
    EXPECT_TRUE(anim->getBool("Clap"));
    // The component's field is spelled `Celeberate` and the animator parameter "Celebrate"; the
    // two spellings belong to different sides and are not interchangeable.
    EXPECT_FALSE(anim->getBool("Celebrate"));

    // Both values now differ from what the first frame wrote, so a component that copied them
    // again would show up as true and 1.
    crowd->Celeberate = true;
    crowd->ID = 1;
    s.frame();
    EXPECT_FALSE(anim->getBool("Celebrate"));
    EXPECT_FLOAT_EQ(anim->getFloat("animID"), 3.0f);
}

TEST(PracticeAnimation, PlaysItsStateBeforeTheFirstFrame) {
    struct Case {
        const char* state;
        const char* expected;
    };
    // The last case names a state the controller does not have: the fighter then stays in
    // "Locomotion" and nothing fails.
    for (const Case& c : {Case{"idle1", "idle1"}, Case{"s_3", "s_3"}, Case{"NoSuchState", "Locomotion"}}) {
        Stage s(fighterWith({{"type", "practice_animation"}, {"fields", {{"animation_name", c.state}}}}));
        s.frame();
        auto* anim = s.objects[0]->getComponent<Animator>();
        EXPECT_EQ(s.objects[0]->getComponent<practice_animation>()->anim, anim);
        EXPECT_TRUE(anim->currentStateIs(c.expected)) << c.state << " -> " << anim->currentState().name;
    }
}

// Scene files and dumps name every field in this order.
TEST(FighterFieldLists, EveryComponentDeclaresItsFieldsInOrder) {
    // The registry is enough here; the field lists are read from the type descriptions without
    // building any object.
    EngineRunner engine;
    app::registerAllComponents(engine.registry());
    struct Case {
        const char* type;
        std::vector<std::string> fields;
        std::vector<std::string> methods;
    };
    // The field lists are compared whole and in order, so adding, renaming or moving a field means
    // changing this table too. The methods are looked up one by one, so an extra method does not
    // fail the test.
    const Case cases[] = {
        {"User_Stats",
         {"anim",          "stateInfo",
          "HIT_React",     "SetInput",
          "SetStamina",    "InvertedControl",
          "Target",        "Is_enemy",
          "UserCam",       "CameraTracker",
          "CineTracker",   "DistanceToStay",
          "Speed",         "Dir",
          "Dodge",         "Block",
          "Punch",         "Kick",
          "actionID",      "styleID",
          "Health",        "Stamina",
          "Alive",         "staminaReductionValue",
          "ClosestApart",  "BlockStaminaCost",
          "GuardRecovery", "GuardBreakTime",
          "GuardBreakSFX", "Power",
          "Quickness",     "Endurance",
          "Toughness",     "Regeneration"},
         {}},
        {"HitReaction",
         {"SlowmotionKO", "U_S", "DistanceToReact", "HitSFXlow", "BlockSFXlow", "HardHitBoom",
          "appliedSlowmo", "AllowHit", "Global_Script", "Online", "Damage", "score", "HeavyBlows",
          "KnockdownHealth", "LowestHealth"},
         {"SetDamage", "HitReact", "TakeDamage", "TakeStamina", "SetupHealth", "StopSlowMo"}},
        {"User_StateModifier", {"anim", "US_Script", "Puppet", "PuppetBehaviour"}, {}},
        {"AIControlInput",
         {"Target",       "DistanceToKeep", "DistanceToMoveBack", "DistanceToDodge", "PunchDelayTime",
          "punched",      "blockDecided",   "blockDecision",      "DirDecision",     "Stamina",
          "AS_Scripts",   "Anim",           "PunchStyles",        "KickStyles",      "KickChance",
          "BlockDie",     "DodgeChance",    "CornerDistance",     "LowClockSeconds", "RestBalance",
          "GuardPressure"},
         {"MoveToTarget", "Attack", "RegainAttack"}},
        {"IKControl", {"WeightValue", "animator", "ikActive", "rightHandObj", "leftHandObj", "lookObj"}, {}},
        {"AudioControl",
         {"MovementSounds", "getupSFX", "WeaponSounds", "swishSFX", "swashSFX", "PainSounds", "pain1",
          "pain2", "pain3"},
         {"SwishSFX", "SwashSFX", "GetUpSFX", "PainSFX1", "PainSFX2", "PainSFX3"}},
        {"CrowdState", {"Anim", "ID", "Clap", "Celeberate"}, {}},
        {"practice_animation", {"anim", "animation_name"}, {}},
    };
    for (const Case& c : cases) {
        const TypeInfo* type = engine.registry().find(c.type);
        // An assertion that stops the test, because `type` is dereferenced right below.
        ASSERT_NE(type, nullptr) << c.type;
        std::vector<std::string> names;
        for (const auto& f : type->fields) names.push_back(f.name);
        EXPECT_EQ(names, c.fields) << c.type;
        for (const auto& m : c.methods) EXPECT_NE(type->method(m), nullptr) << c.type << "::" << m;
    }
}

// The components are built on their own, without a game object or a frame, so these are the values
// a scene file gets for a field it does not mention.
TEST(FighterFieldLists, ConstructionDefaults) {
    const User_Stats fresh;
    EXPECT_FLOAT_EQ(fresh.DistanceToStay, 0.8f);
    EXPECT_FLOAT_EQ(fresh.Health, 100.0f);
    EXPECT_FLOAT_EQ(fresh.Stamina, 100.0f);
    EXPECT_TRUE(fresh.Alive);
    // The flags are joined with "or", so a single one that starts true fails the line.
    EXPECT_FALSE(fresh.SetInput || fresh.SetStamina || fresh.InvertedControl || fresh.Is_enemy);
    // `fieldOf` goes through the declared fields, which makes private ones readable here as well.
    EXPECT_EQ(fieldOf(fresh, "actionID"), 0);
    EXPECT_EQ(fieldOf(fresh, "styleID"), 0);
    EXPECT_EQ(fieldOf(fresh, "staminaReductionValue"), 0.0f);

    const HitReaction hit;
    EXPECT_FLOAT_EQ(hit.score, 100.0f);
    EXPECT_FLOAT_EQ(hit.DistanceToReact, 1.0f);
    EXPECT_FALSE(hit.appliedSlowmo);

    const AIControlInput ai;
    EXPECT_FLOAT_EQ(ai.DistanceToKeep, 2.5f);
    EXPECT_FLOAT_EQ(ai.DistanceToMoveBack, 2.0f);
    EXPECT_FLOAT_EQ(ai.DistanceToDodge, 0.5f);
    EXPECT_FLOAT_EQ(ai.PunchDelayTime, 0.3f);
    EXPECT_FALSE(ai.punched || ai.blockDecided);
    EXPECT_EQ(ai.blockDecision, 0);
    EXPECT_EQ(ai.DirDecision, 0);

    const IKControl ik;
    EXPECT_EQ(ik.WeightValue, 0.0f);
}

}  // namespace
}  // namespace rh::test
