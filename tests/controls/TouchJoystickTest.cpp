// The floating joystick of the fight scene's touch scheme, driven through the
// UI's pointer routing as a finger would, and what the match manager makes of
// its deflection; a second finger on the stick; the stick's travel on small
// and large screens; the action buttons' pressed look; the touch controls
// hiding with the in-game screen; a joystick without its pointer event relay.
#include <gtest/gtest.h>

#include "../RowName.h"
#include "MatchHost.h"
#include "controls/LeftAndroidController.h"
#include "platform/core/EngineRunner.h"
#include "platform/core/Log.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"

namespace rh::test {
namespace {

// Press, drag and release share this pointer id, which ties them together as one finger.
constexpr int kFinger = 1;

class TouchFight : public ::testing::Test {
protected:
    void SetUp() override {
        // A 1080-high screen: one canvas unit is one pixel, so the stick's
        // radius is its 100 units.
        match.screen = {1920, 1080};
        std::string err;
        ASSERT_TRUE(match.boot(err)) << err;
        match.manager().ControlScheme = ControlSetUp::Mobile;  // as --touch does
        ASSERT_TRUE(match.startRound());  // the touch controls show with the round's screen
        stick = LeftAndroidController::LeftController;
        ASSERT_NE(stick, nullptr);
        events = ui::EventSystem::current(match.engine());
        ASSERT_NE(events, nullptr);
    }
    // UI pixels, origin bottom left; the scene's radius is 100 px.
    void press(glm::vec2 p) { events->pointerDown(kFinger, p.x, p.y); }
    void drag(glm::vec2 p) { events->pointerMove(kFinger, p.x, p.y); }
    void release(glm::vec2 p) { events->pointerUp(kFinger, p.x, p.y); }
    glm::vec3 knob() const { return stick->JoyStick->transform().position(); }

    // The two pointers below are borrowed from this host's engine and are valid only while it
    // lives.
    MatchHost match{"OfflineFight"};
    LeftAndroidController* stick = nullptr;
    ui::EventSystem* events = nullptr;
};

struct Drag {
    glm::vec2 to;
    glm::vec2 knob;
    glm::vec2 direction;
};
void PrintTo(const Drag& c, std::ostream* os) { *os << "to_" << c.to.x << "_" << c.to.y; }

class JoystickDrags : public TouchFight, public ::testing::WithParamInterface<Drag> {};

TEST_P(JoystickDrags, KnobAndDeflectionReachTheFighter) {
    // The table's numbers hold for this radius only, so a changed scene stops here and not in a
    // row of puzzling mismatches.
    ASSERT_FLOAT_EQ(stick->MaxStickDistance, 100.0f);
    press({100, 200});
    EXPECT_TRUE(stick->JoyStick->activeSelf());
    EXPECT_TRUE(stick->JoyStickBackground->activeSelf());
    EXPECT_NEAR(stick->JoyStickBackground->transform().position().x, 100.0f, 1e-3);
    // Pressing alone gives no deflection, because the stick is centred under the finger.
    EXPECT_EQ(stick->FinalDirection, glm::vec3(0.0f));
    drag(GetParam().to);
    EXPECT_NEAR(knob().x, GetParam().knob.x, 1e-3);
    EXPECT_NEAR(knob().y, GetParam().knob.y, 1e-3);
    EXPECT_NEAR(stick->FinalDirection.x, GetParam().direction.x, 1e-5);
    EXPECT_NEAR(stick->FinalDirection.y, GetParam().direction.y, 1e-5);
    EXPECT_EQ(stick->FinalDirection.z, 0.0f);
    // The joystick answers the pointer events at once, but the fighter's inputs take over its
    // direction only during a frame.
    match.frame();
    // Up is positive on the stick and negative in Speed: a direction of 0.4 upwards arrives as
    // -0.4. Sideways the sign is kept.
    EXPECT_NEAR(match.local().Speed, -GetParam().direction.y, 1e-5)
        << "up walks in, as the keyboard's up does";
    EXPECT_NEAR(match.local().Dir, GetParam().direction.x, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(
    Table, JoystickDrags,
    ::testing::Values(Drag{{130, 240}, {130, 240}, {0.3f, 0.4f}},  // inside: follows the finger
                      Drag{{400, 600}, {160, 280}, {0.6f, 0.8f}},  // 500 px away: held at the radius
                      Drag{{160, 280}, {160, 280}, {0.6f, 0.8f}},  // exactly the radius
                      Drag{{159.4f, 279.2f}, {159.4f, 279.2f}, {0.594f, 0.792f}},  // 99 px: just inside
                      Drag{{160.6f, 280.8f}, {160, 280}, {0.6f, 0.8f}},            // 101 px: just beyond
                      Drag{{100, 200}, {100, 200}, {0.0f, 0.0f}},                  // no dead zone to leave
                      Drag{{0, 200}, {0, 200}, {-1.0f, 0.0f}}),
    ::rh::test::RowName{});  // full left

TEST_F(TouchFight, ReleaseZeroesAndHidesWhereverTheFingerWas) {
    // Released inside the radius, beyond it, and far off to the right of the screen, where the
    // stick must still get its release.
    for (glm::vec2 at : {glm::vec2{130, 240}, glm::vec2{400, 600}, glm::vec2{900, 50}}) {
        press({100, 200});
        drag(at);
        match.frame();
        release(at);
        EXPECT_EQ(stick->FinalDirection, glm::vec3(0.0f));
        EXPECT_FALSE(stick->JoyStick->activeSelf());
        EXPECT_FALSE(stick->JoyStickBackground->activeSelf());
        // Whatever else writes the inputs, the released stick holds the fighter still.
        match.local().Speed = 0.7f;
        match.local().Dir = -0.5f;
        match.frame();
        // Compared exactly, since the stick must be fully at rest and not merely close to it. A
        // negated zero passes too, as -0.0 equals 0.0.
        EXPECT_EQ(match.local().Speed, 0.0f);
        EXPECT_EQ(match.local().Dir, 0.0f);
    }
}

TEST_F(TouchFight, EachTouchPlacesTheStickWhereTheFingerLands) {
    press({100, 200});
    drag({130, 240});
    release({130, 240});
    press({300, 120});
    EXPECT_EQ(stick->PointerDownPosition, glm::vec3(300, 120, 0));
    EXPECT_NEAR(knob().x, 300.0f, 1e-3);
    // Fifty pixels above the new press give 50 / 100 = 0.5. Measured from the first touch at {100,
    // 200}, the result would differ.
    drag({300, 170});
    EXPECT_NEAR(stick->FinalDirection.y, 0.5f, 1e-5);
}

TEST_F(TouchFight, ThePressOutsideTheAreaLeavesTheStickAlone) {
    press({1000, 200});  // the right half holds the action buttons
    // Had the press been taken, this drag of 50 and 60 px would give a direction of {0.5, 0.6}.
    drag({1050, 260});
    EXPECT_EQ(stick->FinalDirection, glm::vec3(0.0f));
}

// The first finger owns the stick until it lifts: a second one landing in
// the stick's area neither moves the base nor steers, and its lift hides
// nothing; it still presses the action buttons.
TEST_F(TouchFight, ASecondFingerOnTheStickIsIgnored) {
    constexpr int kSecond = 2;
    press({100, 200});
    drag({130, 240});
    events->pointerDown(kSecond, 300, 300);
    EXPECT_EQ(stick->PointerDownPosition, glm::vec3(100, 200, 0)) << "not re-centred";
    events->pointerMove(kSecond, 400, 300);
    EXPECT_NEAR(stick->FinalDirection.x, 0.3f, 1e-5);
    EXPECT_NEAR(stick->FinalDirection.y, 0.4f, 1e-5);
    drag({160, 280});
    EXPECT_NEAR(stick->FinalDirection.y, 0.8f, 1e-5) << "the first finger still steers from its own press";
    events->pointerUp(kSecond, 400, 300);
    EXPECT_TRUE(stick->JoyStick->activeSelf()) << "the other finger's lift hides nothing";
    EXPECT_NEAR(stick->FinalDirection.x, 0.6f, 1e-5);
    ui::layoutNow(match.engine());
    glm::vec2 punch = match.engine()
                          .findByPath("hud/mobile_controls/punch_btn")
                          ->getComponent<ui::RectTransform>()
                          ->screenRect()
                          .center();
    events->pointerDown(kSecond, punch.x, punch.y);
    EXPECT_TRUE(match.local().Punch) << "a second finger presses the buttons";
    events->pointerUp(kSecond, punch.x, punch.y);
    release({160, 280});
    EXPECT_FALSE(stick->JoyStick->activeSelf());
    EXPECT_EQ(stick->FinalDirection, glm::vec3(0.0f));
    press({300, 120});
    EXPECT_EQ(stick->PointerDownPosition, glm::vec3(300, 120, 0)) << "free again after the lift";
}

TEST_F(TouchFight, TheActionButtonsShowTheirPress) {
    ui::layoutNow(match.engine());
    GameObject* punch = match.engine().findByPath("hud/mobile_controls/punch_btn");
    auto* image = punch->getComponent<ui::Image>();
    const glm::vec4 colour = image->color;
    const glm::vec3 scale = punch->transform().localScale;
    glm::vec2 at = punch->getComponent<ui::RectTransform>()->screenRect().center();
    events->pointerDown(3, at.x, at.y);
    EXPECT_LT(image->color.r, colour.r * 0.8f) << "darker while held";
    EXPECT_LT(punch->transform().localScale.x, scale.x * 0.95f) << "and pressed in";
    events->pointerUp(3, at.x, at.y);
    EXPECT_EQ(image->color, colour);
    EXPECT_EQ(punch->transform().localScale, scale);
}

TEST_F(TouchFight, TheControlsHideWithTheInGameScreen) {
    GameObject* controls = match.manager().MobileControlOBJ.get();
    ASSERT_TRUE(controls->activeInHierarchy());
    press({100, 200});
    drag({160, 280});
    match.enemy().Health = 0.0f;
    ASSERT_TRUE(match.runUntil(
        [&] { return match.engine().findByPath("hud/end_screen")->activeInHierarchy(); }, 30, 1.0f / 60));
    EXPECT_FALSE(controls->activeInHierarchy()) << "not under the K.O. band";
    EXPECT_EQ(stick->FinalDirection, glm::vec3(0.0f)) << "the hidden stick lets go";
    ASSERT_TRUE(match.runUntil(
        [&] { return match.engine().findByPath("hud/win_screen")->activeInHierarchy(); }, 60 * 8, 1.0f / 60));
    EXPECT_FALSE(controls->activeInHierarchy()) << "nor under the win screen";
}

// The travel is 100 canvas units, as the base's art is: on a 720p and a
// 1440p screen the knob at full travel stands within the base's rim.
struct ScreenCase {
    const char* name;
    glm::ivec2 size;
};
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

class StickOnScreens : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(StickOnScreens, FullTravelKeepsTheKnobWithinTheBase) {
    MatchHost match("OfflineFight");
    match.screen = GetParam().size;
    std::string err;
    ASSERT_TRUE(match.boot(err)) << err;
    match.manager().ControlScheme = ControlSetUp::Mobile;
    ASSERT_TRUE(match.startRound());
    auto* stick = LeftAndroidController::LeftController;
    auto* events = ui::EventSystem::current(match.engine());
    const float scale = GetParam().size.y / 1080.0f;
    const glm::vec2 at{GetParam().size.x * 0.2f, GetParam().size.y * 0.3f};
    events->pointerDown(kFinger, at.x, at.y);
    events->pointerMove(kFinger, at.x + GetParam().size.x * 0.5f, at.y);
    EXPECT_NEAR(stick->FinalDirection.x, 1.0f, 1e-5);
    ui::layoutNow(match.engine());
    const float travel = stick->JoyStick->transform().position().x - at.x;
    EXPECT_NEAR(travel, 100.0f * scale, 0.01f) << "the travel scales with the screen";
    const ui::Rect base = stick->JoyStickBackground->getComponent<ui::RectTransform>()->screenRect();
    const ui::Rect knob = stick->JoyStick->getComponent<ui::RectTransform>()->screenRect();
    EXPECT_NEAR(base.center().x, at.x, 0.5f);
    EXPECT_LE(travel + knob.size().x / 2.0f, base.size().x / 2.0f + 0.5f) << "the knob stays within the base";
    EXPECT_GT(knob.size().x, 0.3f * base.size().x) << "the knob's art scales too";
}

INSTANTIATE_TEST_SUITE_P(Screens, StickOnScreens,
                         ::testing::Values(ScreenCase{"720p", {1280, 720}},
                                           ScreenCase{"1440p", {2560, 1440}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Joystick, WithoutAPointerEventRelayItWarnsAndStaysStill) {
    EngineRunner engine;
    LogCapture log;
    GameObject* first = engine.createObject("first_stick");
    auto* a = first->addComponent<LeftAndroidController>();
    GameObject* area = engine.createObject("bare_area");
    auto* b = area->addComponent<LeftAndroidController>();
    b->MaxStickDistance = 100.0f;
    EXPECT_EQ(LeftAndroidController::LeftController, b) << "the one created last";
    // The missing relay is noticed when the engine runs a frame, not when the component is added.
    engine.runFrame(1.0f / 60);
    EXPECT_FALSE(b->enabled());
    EXPECT_FALSE(a->enabled());
    EXPECT_TRUE(log.contains("bare_area has no pointer event relay attached", LogLevel::Warning));
    EXPECT_TRUE(log.contains("first_stick has no pointer event relay attached", LogLevel::Warning));
    // Destroying the area removes the joystick that the static pointer names. It must become null
    // and not go back to the first one, although that still exists.
    engine.destroy(area);
    engine.runFrame(1.0f / 60);
    EXPECT_EQ(LeftAndroidController::LeftController, nullptr) << "no reference to a joystick that is gone";
}

}  // namespace
}  // namespace rh::test
