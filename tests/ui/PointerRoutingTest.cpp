// Pointer presses, drags and releases reach the right control.
#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventRelay.h"
#include "platform/ui/UiSystem.h"

namespace rh::ui::test {
namespace {

// Presses, moves and releases are fed to the event system by pointer id and screen position, and
// the tests check which control hears of them. The touch area passes its events through a relay to
// a recording handler, while the button reports by counting clicks. A press picks the target, and
// that target keeps the pointer until release, wherever it moves. Hits are tested against laid-out
// rectangles, so tests that add elements call layout() again before pressing.
class PointerRouting : public UiTest {
protected:
    // A 1920x1080 canvas with a touch area on the left half and a button on the right.
    void SetUp() override {
        root = makeCanvas();
        // Covers x 0..960 over the full height. The button below covers x 1400..1600 and y
        // 450..550, which leaves a gap between them that belongs to no control.
        area = rect("TouchArea", root, {0, 0}, {0.5f, 1}, {0, 0}, {0, 0});
        area->addComponent<PointerEventRelay>();
        handler = area->addComponent<RecordingHandler>();
        buttonObj = box("Button", root, {1500, 500}, {200, 100});
        buttonObj->addComponent<Image>();
        button = buttonObj->addComponent<Button>();
        button->addListener([this] { ++clicks; });
        layout();
    }
    GameObject *root = nullptr, *area = nullptr, *buttonObj = nullptr;
    RecordingHandler* handler = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(PointerRouting, PressDragReleaseReachTheHandlerWithPositions) {
    auto& es = events();
    es.pointerDown(0, 100, 200);
    es.pointerMove(0, 130, 240);
    es.pointerMove(0, 1500, 500);  // over the button: still the touch area's drag
    es.pointerUp(0, 1500, 500);
    // One letter for each event: down, move, move, up. The last two happened over the button and
    // still came here.
    ASSERT_EQ(handler->kinds(), "dmmu");
    EXPECT_EQ(handler->events[0].e.position, glm::vec2(100, 200));
    EXPECT_EQ(handler->events[1].e.position, glm::vec2(130, 240));
    EXPECT_EQ(handler->events[1].e.pressPosition, glm::vec2(100, 200));
    // The delta counts from the previous event, (130 - 100, 240 - 200), while pressPosition stays
    // where the press began.
    EXPECT_EQ(handler->events[1].e.delta, glm::vec2(30, 40));
    EXPECT_EQ(handler->events[3].e.position, glm::vec2(1500, 500));
    EXPECT_EQ(clicks, 0) << "a drag that ends over a button does not click it";
}

TEST_F(PointerRouting, PressOutsideEveryElementGoesNowhere) {
    auto& es = events();
    // Focus is set beforehand so that the press has something to clear.
    es.setFocused(buttonObj);
    es.pointerDown(0, 1800, 1000);
    // This point is inside the touch area, but the press found no target, so the pointer is not
    // adopted halfway through.
    es.pointerMove(0, 100, 100);
    es.pointerUp(0, 100, 100);
    EXPECT_TRUE(handler->events.empty());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(es.pressTarget(0), nullptr);
    EXPECT_EQ(es.focused(), nullptr) << "a press on nothing clears the focus";
}

TEST_F(PointerRouting, ButtonClicksOnlyWhenReleasedOverIt) {
    auto& es = events();
    es.pointerDown(kMousePointerId, 1500, 500);
    EXPECT_TRUE(button->pressed());
    // In the gap between the touch area, which ends at 960, and the button, which begins at 1400.
    es.pointerMove(kMousePointerId, 1000, 500);
    EXPECT_FALSE(button->pressed()) << "shown released while the pointer is off it";
    es.pointerUp(kMousePointerId, 1000, 500);
    EXPECT_EQ(clicks, 0);
    es.pointerDown(kMousePointerId, 1450, 480);
    // Press and release are 100 apart but both on the button, which is enough for a click; the
    // pointer need not stay still.
    es.pointerUp(kMousePointerId, 1550, 520);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->held());
}

TEST_F(PointerRouting, TopmostElementWins) {
    // A later sibling covers the button: it takes the press.
    GameObject* cover = box("Cover", root, {1500, 500}, {300, 300});
    cover->addComponent<PointerEventRelay>();
    // The cover spans x 1350..1650 and y 350..650, so it hides the button completely.
    auto* coverHandler = cover->addComponent<RecordingHandler>();
    layout();
    auto& es = events();
    es.pointerDown(1, 1500, 500);
    es.pointerUp(1, 1500, 500);
    EXPECT_EQ(coverHandler->kinds(), "du");
    EXPECT_EQ(clicks, 0);
    // Just outside the cover's edge, nothing; the button is all under it.
    es.pointerDown(1, 1651, 500);
    // x = 1651 is past the cover's edge at 1650 and the button's at 1600, so the press has no
    // target.
    EXPECT_EQ(es.pressTarget(1), nullptr);
}

TEST_F(PointerRouting, OpaquePanelBlocksWhatLiesBeneath) {
    GameObject* panel = rect("Panel", root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // Half transparent on purpose: an image stops presses in its whole rectangle however faint it
    // looks.
    panel->addComponent<Image>()->color = {0, 0, 0, 0.5f};
    layout();
    auto& es = events();
    es.pointerDown(0, 1500, 500);
    es.pointerUp(0, 1500, 500);
    // A second pointer over the touch area, left down so that its target can be read below.
    es.pointerDown(1, 100, 100);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(handler->events.empty());
    EXPECT_EQ(es.pressTarget(1), nullptr) << "the panel takes the press but has no control";

    // A group that lets presses through opens the way again.
    auto* group = panel->addComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    // Pointer 1 is still down from the first half and is released before the new presses. No new
    // layout is needed, as the group moves no rectangle.
    es.pointerUp(1, 100, 100);
    es.pointerDown(0, 1500, 500);
    es.pointerUp(0, 1500, 500);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRouting, LabelOnAButtonPassesThePressToTheButton) {
    GameObject* label = rect("Label", buttonObj, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    label->addComponent<Image>();  // a raycast target child, as a decoration would be
    layout();
    auto& es = events();
    es.pointerDown(0, 1500, 500);
    // The label is hit first but has no control, so the search climbs its parents to the button.
    // The opaque panel differs in that none of its parents has a control.
    EXPECT_EQ(es.pressTarget(0), buttonObj);
    es.pointerUp(0, 1500, 500);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRouting, PointersAreRoutedIndependently) {
    auto& es = events();
    es.pointerDown(0, 100, 100);   // thumb on the joystick area
    es.pointerDown(1, 1500, 500);  // other thumb on the button
    es.pointerMove(0, 150, 100);
    // Releasing one pointer must not end the other's press: the touch area still gets its own
    // release afterwards.
    es.pointerUp(1, 1500, 500);
    es.pointerUp(0, 150, 100);
    EXPECT_EQ(handler->kinds(), "dmu");
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRouting, HiddenOrDisabledElementsTakeNoPress) {
    auto& es = events();
    buttonObj->setActive(false);
    es.pointerDown(0, 1500, 500);
    EXPECT_EQ(es.pressTarget(0), nullptr);
    es.pointerUp(0, 1500, 500);
    // Shown again, so that the next press can fail to click only because the button is not
    // interactable.
    buttonObj->setActive(true);

    button->interactable = false;
    es.pointerDown(0, 1500, 500);
    es.pointerUp(0, 1500, 500);
    EXPECT_EQ(clicks, 0);

    // The touch area is still on screen and its relay still enabled, so only the handler's own
    // state keeps the events away.
    handler->setEnabled(false);  // a disabled handler gets nothing through its relay
    es.pointerDown(0, 100, 100);
    es.pointerUp(0, 100, 100);
    EXPECT_TRUE(handler->events.empty());
}

TEST_F(PointerRouting, ControlDestroyedWhileHeldIsForgotten) {
    auto& es = events();
    es.pointerDown(0, 1500, 500);
    engine.destroy(buttonObj);
    // Running a frame between destroy and the next pointer event leaves the event system with a
    // press whose object is gone. The move and release after it must neither reach that object nor
    // click.
    engine.runFrame(1.0f / 60);
    es.pointerMove(0, 1510, 500);
    es.pointerUp(0, 1510, 500);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(es.pressTarget(0), nullptr);
}

TEST_F(PointerRouting, HandlerCanPutAKnobUnderTheFinger) {
    // What the touch joystick does: move a child image to the pointer's
    // screen position, on a screen that is not the reference size.
    UiSystem::install(engine).setScreenSize({1280, 720});
    GameObject* knob = box("Knob", area, {300, 300}, {120, 120});
    // The canvas is now scaled by 1280 / 1920 = 2/3, so canvas units and screen pixels differ and
    // a mix-up of the two would show in the final position.
    layoutNow(engine);
    auto& es = events();
    // Not attached to any object. The test calls it by hand with the events that routing delivered
    // to the recording handler, so it sees the same positions a real handler would.
    struct Mover : PointerHandler {
        GameObject* knob;
        void onPointerDown(const PointerEvent& e) override { knob->transform().setPosition({e.position, 0}); }
        void onDrag(const PointerEvent& e) override { knob->transform().setPosition({e.position, 0}); }
    } mover;
    mover.knob = knob;
    // Emptied so that back() below is the event just sent.
    handler->events.clear();
    es.pointerDown(0, 100, 200);
    mover.onPointerDown(handler->events.back().e);
    es.pointerMove(0, 130, 240);
    mover.onDrag(handler->events.back().e);
    // The position was written to the transform; a new layout must keep it and give a rectangle
    // centred on the last pointer position, (130, 240).
    layoutNow(engine);
    glm::vec2 c = screenRectOf(knob).center();
    EXPECT_NEAR(c.x, 130, 0.01f);
    EXPECT_NEAR(c.y, 240, 0.01f);
}

}  // namespace
}  // namespace rh::ui::test
