// The manager's first frame: placement, names, sound settings, clock and panels.
#include <gtest/gtest.h>

#include <algorithm>

#include "../RowName.h"
#include "MatchHost.h"
#include "common/PrefKeys.h"
#include "platform/components/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"

namespace rh::test {
namespace {

// The dot product of two unit quaternions is the cosine of half the angle between them, hence the
// doubling: a dot of about 0.99985 gives 2 degrees. The absolute value is needed because q and -q
// are the same rotation, and the cap at 1 keeps a rounding error from turning acos into NaN.
float angleBetween(const glm::quat& a, const glm::quat& b) {
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::fabs(glm::dot(a, b)))));
}

TEST(FirstFrame, PlacesBothFightersAndWritesNamesAndClock) {
    MatchHost m("OfflineFight", [](PrefStore& p) {
        p.setString(prefkeys::kPName, "Kai");
        p.setInt(prefkeys::kSelectEnemyMod, 1);
        p.setInt(prefkeys::kLevel, 5);
        p.setInt(prefkeys::kUnlockLevel, 4);
    });
    std::string err;
    ASSERT_TRUE(m.boot(err)) << err;
    FKManage& g = m.manager();
    // Both fighters are still inactive after boot, so the activation checked further down must
    // come from the single frame run below.
    EXPECT_FALSE(g.LocalPlayer->activeSelf());
    EXPECT_FALSE(g.Enemy->activeSelf());

    LogCapture log;
    m.frame();
    // The two diagnostic lines: "UnlockLevel", then "Level".
    std::vector<std::string> info;
    for (auto& e : log.entries())
        if (e.level == LogLevel::Info) info.push_back(e.text);
    // The match is on the whole text, and the two lines must be neighbours: another Info line
    // between "4" and "5" fails the test. Both end checks must come before the dereference, since
    // "4" could be the last entry.
    auto unlock = std::find(info.begin(), info.end(), "4");
    ASSERT_NE(unlock, info.end());
    ASSERT_NE(unlock + 1, info.end());
    EXPECT_EQ(*(unlock + 1), "5");

    for (auto [fighter, mark] : {std::pair{g.LocalPlayer, g.L_pos}, std::pair{g.Enemy, g.E_pos}}) {
        EXPECT_TRUE(fighter->activeInHierarchy());
        EXPECT_NEAR(glm::distance(fighter->transform().position(), mark->transform().position()), 0.0f,
                    0.05f);
        EXPECT_LT(angleBetween(fighter->transform().rotation(), mark->transform().rotation()), 2.0f);
    }
    // Counts over both rosters, so a fighter left active beside the two chosen ones would raise
    // the sum above 2.
    int active = 0;
    for (auto* list : {&g.Players, &g.Enemies})
        for (const ObjectRef& f : *list) active += f->activeInHierarchy() ? 1 : 0;
    EXPECT_EQ(active, 2);

    EXPECT_EQ(g.Player1Name, "Kai");
    // The ladder scene draws no display names: the opponent goes by its own
    // fighter's name, the one the level selection shows.
    EXPECT_TRUE(g.RandomPlayerName.empty());
    EXPECT_EQ(g.Player2Name, g.Enemy->name());
    EXPECT_EQ(g.Player1NameBanner->text, "Kai");
    EXPECT_EQ(g.Player2NameBanner->text, g.Player2Name);
    EXPECT_EQ(g.minutes, 3.0f);
    EXPECT_EQ(g.seconds, 0.0f);
    EXPECT_EQ(g.Timer->text, "3:00");
}

TEST(FirstFrame, IntroTriggersPlayTheIntroStates) {
    MatchHost m("OfflineFight");
    std::string err;
    ASSERT_TRUE(m.boot(err)) << err;
    // At 60 frames a second, 18 frames make 0.3 s, which leaves 0.1 s after the blend.
    m.frames(18);  // past the 0.2 s blend into the intro
    auto* local = m.manager().LocalPlayer->getComponent<Animator>();
    auto* enemy = m.manager().Enemy->getComponent<Animator>();
    ASSERT_TRUE(local && enemy);
    EXPECT_TRUE(local->currentStateIs("Intro2")) << local->currentState().name;
    EXPECT_TRUE(enemy->currentStateIs("Intro")) << enemy->currentState().name;
}

struct SoundCase {
    const char* name;
    int sound;
    float storedVolume;
    bool paused;
    float volume;  // expected global volume; the device starts at 0.9 here
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SoundCase. Without it a failing case is printed as raw bytes.
void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.name; }

class SoundSettingTest : public ::testing::TestWithParam<SoundCase> {};

TEST_P(SoundSettingTest, AppliesTheStoredSoundSetting) {
    const SoundCase& c = GetParam();
    MatchHost m("OfflineFight", [&](PrefStore& p) {
        p.setInt(prefkeys::kSound, c.sound);
        p.setFloat(prefkeys::kVolume, c.storedVolume);
    });
    std::string err;
    ASSERT_TRUE(m.boot(err)) << err;
    // Both values are set after boot and before the first frame, so that the frame has something
    // to change. 0.9 differs from every stored volume, and the pause flag starts as the opposite
    // of the expected one, so a frame that did nothing would fail.
    sound::setVolume(m.engine(), 0.9f);
    sound::setPaused(m.engine(), !c.paused);
    m.frame();
    EXPECT_EQ(sound::paused(m.engine()), c.paused);
    EXPECT_FLOAT_EQ(sound::volume(m.engine()), c.volume);
}

// With sound 1 the stored 0.3 is ignored and 0.9 stays. With sound 0 the device pauses and takes
// the stored volume, also when that is not zero, as 0.4 shows.
INSTANTIATE_TEST_SUITE_P(Settings, SoundSettingTest,
                         ::testing::Values(SoundCase{"OnKeepsVolume", 1, 0.3f, false, 0.9f},
                                           SoundCase{"OffTakesStoredVolume", 0, 0.0f, true, 0.0f},
                                           SoundCase{"OffOddVolume", 0, 0.4f, true, 0.4f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SchemeCase {
    const char* name;
    ControlSetUp scheme;
};
void PrintTo(const SchemeCase& c, std::ostream* os) { *os << c.name; }

class ControlSchemeTest : public ::testing::TestWithParam<SchemeCase> {};

TEST_P(ControlSchemeTest, SwitchesPanelsOnceAndSetsInput) {
    MatchHost m("OfflineFight");
    std::string err;
    ASSERT_TRUE(m.boot(err)) << err;
    FKManage& g = m.manager();
    // The scheme has to be chosen before the first frame, because that frame applies it and sets
    // AppliedControlScheme.
    g.ControlScheme = GetParam().scheme;
    const bool keyboard = GetParam().scheme == ControlSetUp::Keyboard;
    m.frame();
    EXPECT_TRUE(g.AppliedControlScheme);
    EXPECT_EQ(g.ControlSchemeOBJ->activeSelf(), keyboard);
    // The touch controls show with the in-game screen, which the intro shots hide.
    EXPECT_EQ(g.MobileControlOBJ->activeSelf(), !keyboard && g.GameScreenUI->activeSelf());
    // The local fighter reads the keyboard from the first frame on, also before the bell.
    EXPECT_EQ(m.local().SetInput, keyboard);
    EXPECT_FALSE(g.RoundStarted);

    // Once switched, the panels are left as the screens set them.
    g.ControlSchemeOBJ->setActive(!keyboard);
    // The panel now has the opposite state of what the scheme asks for, so a frame that applied
    // the scheme again would flip it back and fail the check.
    m.frame();
    EXPECT_EQ(g.ControlSchemeOBJ->activeSelf(), !keyboard);
    // Only the touch scheme needs this step: its controls may still be hidden with the in-game
    // screen during the intro, so their appearance is checked once the round has started.
    if (!keyboard) {
        ASSERT_TRUE(m.startRound());
        m.frame();
        EXPECT_TRUE(g.MobileControlOBJ->activeSelf()) << "the round's screen brings them";
    }
}

INSTANTIATE_TEST_SUITE_P(Schemes, ControlSchemeTest,
                         ::testing::Values(SchemeCase{"Keyboard", ControlSetUp::Keyboard},
                                           SchemeCase{"Mobile", ControlSetUp::Mobile}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rh::test
