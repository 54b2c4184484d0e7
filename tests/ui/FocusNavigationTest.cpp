// Keyboard and pad focus: moving between controls by their place on
// screen, Submit, and giving the focus back to the menu's first control.
#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"

namespace rh::ui::test {
namespace {

class Focus : public UiTest {
protected:
    //  [A]   [B]
    //  [C]   [D]
    //  [ slider ]
    void SetUp() override {
        GameObject* root = makeCanvas();
        a = button("A", root, {600, 700});
        b = button("B", root, {1300, 700});
        c = button("C", root, {600, 450});
        d = button("D", root, {1300, 450});
        GameObject* so = box("Volume", root, {960, 200}, {1000, 40});
        slider = so->addComponent<Slider>();
        slider->setValue(0.5f);
        es = &events();
        es->firstSelected = a;
        layout();
    }
    GameObject* button(const char* name, GameObject* parent, glm::vec2 at) {
        GameObject* o = box(name, parent, at, {300, 100});
        // Each click appends the control's name, so `clicked` shows order and repeats: two clicks
        // on D read "DD".
        o->addComponent<Button>()->addListener([this, name] { clicked += name; });
        return o;
    }
    // One frame runs with the key down and one after its release, so pressing the same key again
    // counts as a new press, not a longer hold.
    void press(const char* key) {
        engine.input().keyDown(key);
        engine.runFrame(1.0f / 60);
        engine.input().keyUp(key);
        engine.runFrame(1.0f / 60);
    }

public:
    // Public because the step table names these as &Focus::b from a class derived from Focus, a
    // form of access C++ refuses for protected members.
    GameObject *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
    Slider* slider = nullptr;
    EventSystem* es = nullptr;
    std::string clicked;
};

TEST_F(Focus, MovesToTheNeighbourInTheDirection) {
    struct Step {
        glm::ivec2 dir;
        GameObject* Focus::*expected;
    };
    es->setFocused(a);
    // The moves chain, each starting where the last ended: A, right to B, down to D, left to C, up
    // to A. The last two find no control in their direction and must leave A focused, without
    // wrapping round.
    const Step steps[] = {{{1, 0}, &Focus::b},
                          {{0, -1}, &Focus::d},
                          {{-1, 0}, &Focus::c},
                          {{0, 1}, &Focus::a},
                          {{0, 1}, &Focus::a} /* nothing above: stays */,
                          {{-1, 0}, &Focus::a}};
    for (const auto& s : steps) {
        es->navigate(s.dir);
        EXPECT_EQ(es->focused(), this->*s.expected) << "after moving " << s.dir.x << "," << s.dir.y;
    }
}

TEST_F(Focus, SliderTakesMovesAlongItsAxis) {
    es->setFocused(c);
    es->navigate({0, -1});
    ASSERT_EQ(es->focused(), &slider->gameObject());
    // Sideways moves change the value by 0.1 and keep the focus: 0.5 from SetUp rises to 0.6, then
    // two moves left bring it to 0.4.
    es->navigate({1, 0});
    EXPECT_NEAR(slider->value(), 0.6f, 1e-5f);
    es->navigate({-1, 0});
    es->navigate({-1, 0});
    EXPECT_NEAR(slider->value(), 0.4f, 1e-5f);
    EXPECT_EQ(es->focused(), &slider->gameObject());
    // Up is across the slider's axis, so the focus leaves. From the slider's centre (960, 200), D
    // is 340 to the side and C 360, both 250 higher, so D wins narrowly.
    es->navigate({0, 1});
    EXPECT_EQ(es->focused(), d) << "the nearer of the two above, by alignment and distance";
}

TEST_F(Focus, ArrowKeysAndSubmitThroughTheEngineInput) {
    es->setFocused(a);
    press("Right");
    EXPECT_EQ(es->focused(), b);
    press("pad_dpdown");
    EXPECT_EQ(es->focused(), d);
    press("Return");
    EXPECT_EQ(clicked, "D");
    press("pad_a");
    EXPECT_EQ(clicked, "DD");
}

TEST_F(Focus, FirstControlRefillsAnEmptyFocus) {
    EXPECT_EQ(es->focused(), nullptr);
    // What a menu's refocus step does when nothing has the focus.
    if (!es->focused()) es->setFocused(es->firstSelected.get());
    EXPECT_EQ(es->focused(), a);
    // A move with nothing focused also starts at the first control.
    es->setFocused(nullptr);
    // This key press is spent on taking the focus: it lands on A, not on C below it.
    press("Down");
    EXPECT_EQ(es->focused(), a);
}

TEST_F(Focus, HiddenFocusedControlCountsAsNoFocus) {
    es->setFocused(b);
    b->setActive(false);
    EXPECT_EQ(es->focused(), nullptr);
    engine.runFrame(1.0f / 60);
    b->setActive(true);
    EXPECT_EQ(es->focused(), nullptr) << "the focus was dropped, not kept for later";
}

TEST_F(Focus, FocusOnlyGoesToControls) {
    es->setFocused(a);
    // An object without a control clears the focus instead of leaving it on A.
    es->setFocused(engine.createObject("Plain"));
    EXPECT_EQ(es->focused(), nullptr);
}

TEST_F(Focus, KeyFocusShowsButATapDoesNot) {
    auto* bb = b->getComponent<Button>();
    es->setFocused(b);
    EXPECT_EQ(bb->state(), SelectionState::Selected);
    // The tap hits A's centre. It takes the focus from B, yet neither button may look selected
    // afterwards.
    es->pointerDown(0, 600, 700);
    es->pointerUp(0, 600, 700);
    EXPECT_EQ(clicked, "A");
    EXPECT_EQ(es->focused(), a) << "a tap moves the focus";
    EXPECT_EQ(a->getComponent<Button>()->state(), SelectionState::Normal);
    EXPECT_EQ(bb->state(), SelectionState::Normal);
}

TEST_F(Focus, NonInteractableControlsAreSkipped) {
    b->getComponent<Button>()->interactable = false;
    es->setFocused(a);
    // D is lower than B but still to the right of A. Going back left finds C, level with D, rather
    // than A.
    es->navigate({1, 0});
    EXPECT_EQ(es->focused(), d) << "B is off: the next control to the right is D";
    es->navigate({-1, 0});
    EXPECT_EQ(es->focused(), c);
}

TEST_F(Focus, BarsTakeNoFocus) {
    // A health bar between the rows must not catch the focus on its way down.
    GameObject* barObj = box("Bar", a->parent(), {600, 320}, {300, 30});
    auto* bar = barObj->addComponent<Slider>();
    bar->hasHandle = false;
    // The bar was added after SetUp's pass, so it needs a rectangle before the moves and the press
    // below can put it to the test.
    layout();
    es->setFocused(barObj);
    EXPECT_EQ(es->focused(), nullptr);
    es->setFocused(c);
    es->navigate({0, -1});
    EXPECT_EQ(es->focused(), &slider->gameObject());
    es->pointerDown(0, 600, 320);
    EXPECT_EQ(es->focused(), nullptr) << "a press on a bar is a press on no control";
}

}  // namespace
}  // namespace rh::ui::test
