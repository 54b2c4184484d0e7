// What the player sees of the match: clock text, name plates, fist bump,
// camera mount blend and intro shots.
#include <gtest/gtest.h>

#include <cmath>

#include "../RowName.h"
#include "MatchHost.h"
#include "common/PrefKeys.h"
#include "fighters/IKControl.h"
#include "match/NameText.h"
#include "platform/core/Engine.h"
#include "platform/math/Math.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace rh::test {
namespace {

constexpr float kStep = 0.25f;

class Presentation : public ::testing::Test {
protected:
    void SetUp() override {
        std::string err;
        ASSERT_TRUE(m.boot(err)) << err;
    }
    bool samePose(const GameObject* a, const GameObject* b) {
        return glm::distance(a->transform().position(), b->transform().position()) < 1e-4f &&
               std::fabs(glm::dot(a->transform().rotation(), b->transform().rotation())) > 1.0f - 1e-5f;
    }
    MatchHost m{"OfflineFight", [](PrefStore& p) { p.setString(prefkeys::kPName, "Kai"); }};
};

struct ClockCase {
    float minutes, seconds;
    const char* text;
};

TEST_F(Presentation, ClockTextRoundsHalfToEven) {
    FKManage& g = m.manager();
    m.frame(kStep);
    // Seconds always in two digits, never below 0.
    for (const ClockCase& c :
         {ClockCase{2, 58.5f, "2:58"}, ClockCase{2, 57.5f, "2:58"}, ClockCase{2, 58.6f, "2:59"},
          ClockCase{2, 4.7f, "2:05"}, ClockCase{0, 0, "0:00"}, ClockCase{2.5f, 3.5f, "2:04"},
          ClockCase{2, 9.4f, "2:09"}, ClockCase{2, 9.6f, "2:10"}, ClockCase{0, -0.4f, "0:00"},
          ClockCase{0, -1.6f, "0:00"}}) {
        g.minutes = c.minutes;
        g.seconds = c.seconds;
        m.frame(kStep);  // before the bell the clock itself stands still
        EXPECT_EQ(g.Timer->text, c.text) << c.minutes << " " << c.seconds;
    }
    // While a fighter is down the text keeps its last value.
    g.RoundEnded = true;
    g.seconds = 30.0f;
    g.minutes = 1.0f;
    m.manager().NumberOfRounds = 5;  // keeps the match from ending on this frame
    m.frame(kStep);
    EXPECT_EQ(g.Timer->text, "0:00");
}

TEST_F(Presentation, BarsShowTheFightersClampedToTheirRange) {
    FKManage& g = m.manager();
    m.frame(kStep);
    m.local().Stamina = 120.0f;
    m.local().Health = -3.0f;
    m.enemy().Stamina = 40.0f;
    m.enemy().Health = 75.0f;
    m.manager().update();  // the bars are written before anything else of the frame
    EXPECT_EQ(g.StaminaBar->value(), 100.0f);
    EXPECT_EQ(g.HealthBar->value(), 0.0f);
    EXPECT_EQ(g.EnemySBar->value(), 40.0f);
    EXPECT_EQ(g.EnemyHBar->value(), 75.0f);
    EXPECT_EQ(g.HealthBar->maxValue(), 100.0f);
}

TEST_F(Presentation, NamePlatesForKaiAgainstRay) {
    FKManage& g = m.manager();
    m.frame(kStep);
    g.Player2Name = "Ray";
    // 2 s of the name timer at 0.25 s: it reaches 0 on the 8th frame, the
    // plates follow on the next.
    m.frames(7, kStep);
    EXPECT_FALSE(g.AppliedName);
    EXPECT_EQ(g.nameTimer, 0.0f);
    EXPECT_EQ(g.Player1NameUI->text, "");
    m.frame(kStep);
    EXPECT_TRUE(g.AppliedName);
    EXPECT_EQ(g.Player1NameUI->text, "K A I ");
    EXPECT_EQ(g.Player2NameUI->text, "R A Y (AI)");
    EXPECT_EQ(g.Player1NameUI2->text, "KAI");
    EXPECT_EQ(g.Player2NameUI2->text, "RAY");
    // Written once: later name changes stay off the plates.
    g.Player2Name = "Zed";
    m.frames(2, kStep);
    EXPECT_EQ(g.Player2NameUI2->text, "RAY");
}

TEST(NamePlates, AnyUtf8NameIsSpacedAndUpperCasedByCharacter) {
    MatchHost m("OfflineFight", [](PrefStore& p) {
        p.setString(prefkeys::kPName, "Zoë Łukasz");
        p.setInt(prefkeys::kSelectEnemyMod, 1);
        p.setInt(prefkeys::kLevel, 2);
    });
    std::string err;
    ASSERT_TRUE(m.boot(err)) << err;
    FKManage& g = m.manager();
    ASSERT_TRUE(m.runUntil([&] { return g.AppliedName; }, 20, kStep));
    EXPECT_EQ(g.Player1NameUI->text, "Z O Ë   Ł U K A S Z ");
    EXPECT_EQ(g.Player1NameUI2->text, "ZOË ŁUKASZ");
    // The ladder's opponent goes by its own fighter's name.
    EXPECT_EQ(g.Player2NameUI2->text, names::upper(g.Enemy->name()));
    EXPECT_EQ(g.Player2Name, g.Enemy->name());
}

TEST(NamePlates, PlayerWithoutANameGoesByTheFightersName) {
    MatchHost m("OfflineFight");
    std::string err;
    ASSERT_TRUE(m.boot(err)) << err;
    m.frame(kStep);
    EXPECT_EQ(m.manager().Player1Name, m.manager().LocalPlayer->name());
}

TEST(NameText, SpacesAndUpperCasesCharactersNotBytes) {
    struct Case {
        const char* name;
        const char* spaced;
        const char* upper;
    };
    const Case cases[] = {
        {"Kai", "K a i ", "KAI"},
        {"", "", ""},
        {"Łukasz", "Ł u k a s z ", "ŁUKASZ"},
        {"żółć", "ż ó ł ć ", "ŻÓŁĆ"},
        {"Иван", "И в а н ", "ИВАН"},
        {"Ἀ", "Ἀ ", "Ἀ"},  // letters without a simple upper case stay as they are
        {"ß", "ß ", "ß"},
        {"a\xff"
         "b",
         "a \xEF\xBF\xBD b ",
         "A\xEF\xBF\xBD"
         "B"},                                      // a stray byte becomes U+FFFD
        {"\xC5", "\xEF\xBF\xBD ", "\xEF\xBF\xBD"},  // cut-off sequence
        {"\xC0\xAF", "\xEF\xBF\xBD \xEF\xBF\xBD ", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // overlong
    };
    for (const Case& c : cases) {
        EXPECT_EQ(names::spaced(c.name), c.spaced) << c.name;
        EXPECT_EQ(names::upper(c.name), c.upper) << c.name;
    }
}

struct BumpCase {
    const char* name;
    float apart;
    bool doneOnFirstFrame;
};
void PrintTo(const BumpCase& c, std::ostream* os) { *os << c.name; }

class FistBumpTest : public Presentation, public ::testing::WithParamInterface<BumpCase> {};

TEST_P(FistBumpTest, EndsWithinReachOrOnAnAttack) {
    const BumpCase& c = GetParam();
    FKManage& g = m.manager();
    ASSERT_TRUE(m.runUntil([&] { return g.WaitTimer == 0.0f; }, 100, kStep));
    ASSERT_FALSE(g.RoundStarted);
    g.LocalPlayer->transform().setPosition({0, 0, -c.apart / 2});
    g.Enemy->transform().setPosition({0, 0, c.apart / 2});
    auto* localIK = g.LocalPlayer->getComponent<IKControl>();
    auto* enemyIK = g.Enemy->getComponent<IKControl>();
    m.frame(kStep);  // the round's first frame
    ASSERT_TRUE(g.RoundStarted);
    EXPECT_EQ(g.Fistbumped, c.doneOnFirstFrame);
    if (!c.doneOnFirstFrame) {
        EXPECT_EQ(localIK->leftHandObj, g.fistTarget1);
        EXPECT_EQ(enemyIK->leftHandObj, g.fistTarget2);
        m.enemy().Punch = true;  // an attack from either side ends the bump
        m.frame(kStep);
        EXPECT_TRUE(g.Fistbumped);
    }
    m.frame(kStep);
    EXPECT_EQ(localIK->leftHandObj, nullptr);
    EXPECT_EQ(enemyIK->leftHandObj, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Distances, FistBumpTest,
                         ::testing::Values(BumpCase{"WithinReach", 1.5f, true}, BumpCase{"Close", 0.8f, true},
                                           BumpCase{"ThreeApart", 3.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Presentation, MountCoversOnePercentOfTheWayPerFrame) {
    FKManage& g = m.manager();
    Transform& mount = g.CamStore->transform();
    mount.localPosition = glm::vec3(0.0f);
    mount.localRotation = glm::quat(1, 0, 0, 0);
    m.frame(kStep);
    EXPECT_NEAR(glm::distance(mount.localPosition, g.StartUp * 0.01f), 0.0f, 1e-5f);
    const glm::quat expect =
        math::nlerp(glm::quat(1, 0, 0, 0), g.StartUpRot->transform().localRotation, 0.01f);
    EXPECT_NEAR(std::fabs(glm::dot(mount.localRotation, expect)), 1.0f, 1e-6f);

    ASSERT_TRUE(m.startRound(kStep));
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 before = mount.localPosition;
        m.frame(kStep);
        EXPECT_NEAR(glm::distance(mount.localPosition, before + (g.GamePos - before) * 0.01f), 0.0f, 1e-5f);
    }
}

class MountRateTest : public ::testing::TestWithParam<std::pair<float, float>> {};

// Per frame, not per second: the share covered in one second depends on the frame rate.
TEST_P(MountRateTest, ShareOfTheWayCoveredInOneSecond) {
    auto [fps, share] = GetParam();
    MatchHost m("OfflineFight", {}, 7, fps);
    std::string err;
    ASSERT_TRUE(m.boot(err)) << err;
    Transform& mount = m.manager().CamStore->transform();
    const glm::vec3 target = m.manager().StartUp;
    mount.localPosition = target + glm::vec3(10, 0, 0);
    m.frames(int(fps));
    EXPECT_NEAR(1.0f - glm::distance(mount.localPosition, target) / 10.0f, share, 0.002f);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, MountRateTest,
                         ::testing::Values(std::pair{60.0f, 0.4528f}, std::pair{30.0f, 0.2603f}));

TEST_F(Presentation, IntroShotsFollowThreeSecondsApart) {
    FKManage& g = m.manager();
    CameraRig& rig = m.rig();
    m.frame(kStep);  // frame 1: the local fighter's close-up
    EXPECT_TRUE(g.ShowCam1);
    EXPECT_TRUE(samePose(rig.GameCamera.get(), m.local().CineTracker.get()));
    EXPECT_FALSE(g.GameScreenUI->activeSelf());
    EXPECT_EQ(m.mainCamera().fieldOfView, 35.0f);

    // Shot 2 falls due 3 s after frame 2 (frame 14 at 0.25 s).
    m.frames(12, kStep);
    EXPECT_FALSE(g.ShowCam2);
    m.frame(kStep);
    EXPECT_TRUE(g.ShowCam2);
    EXPECT_TRUE(samePose(rig.GameCamera.get(), m.enemy().CineTracker.get()));
    EXPECT_EQ(m.mainCamera().fieldOfView, 35.0f);
    m.frame(kStep);  // frame 15 cancels the rest of shot 2's calls
    EXPECT_FALSE(g.isInvoking("Show2"));
    EXPECT_TRUE(g.isInvoking("Show3"));

    // The round starts on frame 21 and forces the screen and 60 degrees back on.
    m.frames(6, kStep);
    EXPECT_TRUE(g.RoundStarted);
    EXPECT_TRUE(g.GameScreenUI->activeSelf());
    EXPECT_EQ(m.mainCamera().fieldOfView, 60.0f);
    EXPECT_FALSE(g.ShowCam3);

    // Shot 3 falls due 3 s after frame 15 (frame 27).
    m.frames(5, kStep);
    EXPECT_FALSE(g.ShowCam3);
    m.frame(kStep);
    EXPECT_TRUE(g.ShowCam3);
    EXPECT_TRUE(samePose(rig.GameCamera.get(), rig.MainCamHolder.get()));
    m.frame(kStep);
    EXPECT_FALSE(g.isInvoking("Show3"));
}

TEST(PresentationPractice, TargetWithoutRecordKeepsItsBarsAndGetsNoBump) {
    MatchHost m("Practice");
    std::string err;
    ASSERT_TRUE(m.boot(err)) << err;
    FKManage& g = m.manager();
    g.FriendlyStart = true;
    g.EnemyHBar->setValue(33.0f);
    ASSERT_TRUE(m.startRound(kStep));
    m.frames(3, kStep);
    EXPECT_EQ(g.EnemyHBar->value(), 33.0f);
    EXPECT_FALSE(g.Fistbumped);
    EXPECT_FALSE(g.RoundEnded);
    EXPECT_FALSE(g.MatchEnded);
}

}  // namespace
}  // namespace rh::test
