// The floating joystick of the fight scene's touch scheme, driven through the
// UI's pointer routing as a finger would, and what the match manager makes of
// its deflection; a joystick without its pointer event relay.
#include <gtest/gtest.h>

#include "../RowName.h"
#include "MatchHost.h"
#include "controls/LeftAndroidController.h"
#include "platform/core/EngineRunner.h"
#include "platform/core/Log.h"
#include "platform/ui/EventSystem.h"

namespace rh::test {
namespace {

constexpr int kFinger = 1;

class TouchFight : public ::testing::Test {
protected:
    void SetUp() override {
        std::string err;
        ASSERT_TRUE(match.boot(err)) << err;
        match.manager().ControlScheme = ControlSetUp::Mobile;  // as --touch does
        match.frame();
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
    ASSERT_FLOAT_EQ(stick->MaxStickDistance, 100.0f);
    press({100, 200});
    EXPECT_TRUE(stick->JoyStick->activeSelf());
    EXPECT_TRUE(stick->JoyStickBackground->activeSelf());
    EXPECT_NEAR(stick->JoyStickBackground->transform().position().x, 100.0f, 1e-3);
    EXPECT_EQ(stick->FinalDirection, glm::vec3(0.0f));
    drag(GetParam().to);
    EXPECT_NEAR(knob().x, GetParam().knob.x, 1e-3);
    EXPECT_NEAR(knob().y, GetParam().knob.y, 1e-3);
    EXPECT_NEAR(stick->FinalDirection.x, GetParam().direction.x, 1e-5);
    EXPECT_NEAR(stick->FinalDirection.y, GetParam().direction.y, 1e-5);
    EXPECT_EQ(stick->FinalDirection.z, 0.0f);
    match.frame();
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
    drag({300, 170});
    EXPECT_NEAR(stick->FinalDirection.y, 0.5f, 1e-5);
}

TEST_F(TouchFight, ThePressOutsideTheAreaLeavesTheStickAlone) {
    press({1000, 200});  // the right half holds the action buttons
    drag({1050, 260});
    EXPECT_EQ(stick->FinalDirection, glm::vec3(0.0f));
}

TEST(Joystick, WithoutAPointerEventRelayItWarnsAndStaysStill) {
    EngineRunner engine;
    LogCapture log;
    GameObject* first = engine.createObject("first_stick");
    auto* a = first->addComponent<LeftAndroidController>();
    GameObject* area = engine.createObject("bare_area");
    auto* b = area->addComponent<LeftAndroidController>();
    b->MaxStickDistance = 100.0f;
    EXPECT_EQ(LeftAndroidController::LeftController, b) << "the one created last";
    engine.runFrame(1.0f / 60);
    EXPECT_FALSE(b->enabled());
    EXPECT_FALSE(a->enabled());
    EXPECT_TRUE(log.contains("bare_area has no pointer event relay attached", LogLevel::Warning));
    EXPECT_TRUE(log.contains("first_stick has no pointer event relay attached", LogLevel::Warning));
    engine.destroy(area);
    engine.runFrame(1.0f / 60);
    EXPECT_EQ(LeftAndroidController::LeftController, nullptr) << "no reference to a joystick that is gone";
}

}  // namespace
}  // namespace rh::test
