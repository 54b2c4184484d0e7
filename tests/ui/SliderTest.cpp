// Sliders and bars: the value held in range, pointer drags, fills and the trail.
#include <cmath>

#include "UiFixture.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace rh::ui::test {
namespace {

// The first tests use a bare Slider with no scene and check how its value is clamped, rounded and
// reported. The later ones put it on a canvas, where pointer positions become values and values
// become fill rectangles, handle positions or image fill amounts. The geometry tests call layout()
// before they press or measure. The trail test runs engine frames instead, since the trail moves
// with time.
struct ClampCase {
    const char* name;
    float min, max, set;
    bool whole;
    float expected;
};

TEST(SliderValue, HeldWithinRange) {
    const ClampCase cases[] = {
        {"inside", 0, 100, 42.5f, false, 42.5f},
        {"health below zero shows empty", 0, 100, -3, false, 0},
        {"stamina above the top shows full", 0, 100, 120, false, 100},
        {"negative range", -10, -2, 0, false, -2},
        {"whole numbers round", 0, 10, 3.6f, true, 4},
        {"whole numbers stay in range", 0.5f, 9.5f, 9.4f, true, 9},
        {"empty range", 5, 5, 7, false, 5},
    };
    for (const auto& c : cases) {
        Slider s;
        // Set before the value, so that rounding applies when the value is stored: 3.6 becomes 4.
        s.wholeNumbers = c.whole;
        s.setMaxValue(c.max);
        s.setMinValue(c.min);
        s.setValue(c.set);
        EXPECT_FLOAT_EQ(s.value(), c.expected) << c.name;
        // The empty range 5..5 matters most here: dividing by its zero width could give NaN, which
        // fails both comparisons.
        EXPECT_GE(s.normalizedValue(), 0.0f) << c.name;
        EXPECT_LE(s.normalizedValue(), 1.0f) << c.name;
    }
}

TEST(SliderValue, RangeChangesPullTheValueIn) {
    Slider s;
    s.setMaxValue(100);
    s.setValue(80);
    s.setMaxValue(50);
    EXPECT_FLOAT_EQ(s.value(), 50);
    // Traced: 80 is pulled down to 50 by the new top, then the bottom of 70 lifts the top to 70
    // and the value with it.
    s.setMinValue(70);  // above the top: the top follows
    EXPECT_FLOAT_EQ(s.maxValue(), 70);
    EXPECT_FLOAT_EQ(s.value(), 70);
}

TEST(SliderValue, ChangeEventCarriesTheNewValueOnlyWhenItChanges) {
    Slider s;
    s.setMaxValue(1);
    std::vector<float> seen;
    s.addListener([&](float v) { seen.push_back(v); });
    s.setValue(0.7f);
    s.setValue(0.7f);
    s.setValue(5.0f);
    s.setValue(3.0f);  // still 1 after clamping
    s.setValueWithoutNotify(0.2f);
    // Five calls, two events: the repeat of 0.7 is silent, 5 is reported as the clamped 1, 3
    // clamps to the same 1, and the last call stores 0.2 without telling anyone.
    EXPECT_EQ(seen, (std::vector<float>{0.7f, 1.0f}));
    EXPECT_FLOAT_EQ(s.value(), 0.2f);
}

// Records what a slider's scene calls hand over.
class VolumeTarget : public Component {
    RH_COMPONENT(VolumeTarget)
public:
    static void describe(TypeBuilder<VolumeTarget>& t) {
        // Scene calls look methods up by these strings, not by the C++ names. One takes the value
        // and the other takes nothing, so both kinds of call are covered.
        t.method("SetVolume", &VolumeTarget::setVolume).method("Set_music_volume", &VolumeTarget::plain);
    }
    void setVolume(float v) { values.push_back(v); }
    void plain() { ++plainCalls; }
    std::vector<float> values;
    int plainCalls = 0;
};
RH_DEFINE_COMPONENT(VolumeTarget)

using Sliders = UiTest;

TEST_F(Sliders, SceneCallsGetTheValueUnlessTheyStoreTheirOwn) {
    auto* target = engine.createObject("Menu")->addComponent<VolumeTarget>();
    auto* s = engine.createObject("Volume")->addComponent<Slider>();
    // The last field is the stored argument. Left empty, the call receives the slider's value;
    // 0.25 replaces it; and a method without parameters is called all the same.
    s->onValueChanged.persistent.calls = {
        {&target->gameObject(), "", "SetVolume", {}},
        {&target->gameObject(), "", "SetVolume", 0.25f},
        {&target->gameObject(), "", "Set_music_volume", {}},
    };
    s->setValue(0.6f);
    // The calls run in list order, so the passed value comes before the stored one.
    EXPECT_EQ(target->values, (std::vector<float>{0.6f, 0.25f}));
    EXPECT_EQ(target->plainCalls, 1);
}

class SliderDrag : public UiTest {
protected:
    // The bar is 1000 wide for a range of 100, so 10 pixels are one unit. Starting at 50 makes a
    // move either way visible, and a slider that ignores the pointer stays there.
    Slider* make(SliderDirection dir, bool handle) {
        GameObject* root = makeCanvas();
        GameObject* o = box("Slider", root, {960, 540}, {1000, 40});  // x 460..1460
        auto* s = o->addComponent<Slider>();
        s->direction = dir;
        s->hasHandle = handle;
        s->setMaxValue(100);
        s->setValue(50);
        layout();
        return s;
    }
};

TEST_F(SliderDrag, PointerSetsTheValueAlongTheDirection) {
    Slider* s = make(SliderDirection::LeftToRight, true);
    auto& es = events();
    es.pointerDown(0, 560, 540);
    // (560 - 460) / 1000 * 100 = 10.
    EXPECT_NEAR(s->value(), 10, 1e-3f);
    es.pointerMove(0, 1360, 700);  // off the bar vertically: still dragging it
    EXPECT_NEAR(s->value(), 90, 1e-3f);
    es.pointerMove(0, 5000, 540);
    EXPECT_FLOAT_EQ(s->value(), 100) << "dragging past the end holds at the top";
    es.pointerUp(0, 5000, 540);
    // Would give 10 again if the slider were still being dragged.
    es.pointerMove(0, 560, 540);
    EXPECT_FLOAT_EQ(s->value(), 100) << "after release moves change nothing";
}

TEST_F(SliderDrag, RightToLeftRunsTheOtherWay) {
    Slider* s = make(SliderDirection::RightToLeft, true);
    events().pointerDown(0, 560, 540);
    // Measured from the right end: (1460 - 560) / 1000 * 100 = 90.
    EXPECT_NEAR(s->value(), 90, 1e-3f);
}

TEST_F(SliderDrag, BarIsNotMovedByThePointer) {
    Slider* bar = make(SliderDirection::LeftToRight, false);
    events().pointerDown(0, 560, 540);
    events().pointerMove(0, 900, 540);
    // Without a handle the slider is display only, so the value from make() stands.
    EXPECT_FLOAT_EQ(bar->value(), 50);
}

TEST_F(Sliders, FillAndHandleFollowTheValue) {
    GameObject* root = makeCanvas();
    GameObject* o = box("Bar", root, {960, 540}, {800, 40});  // x 560..1360
    GameObject* fillArea = rect("FillArea", o, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    GameObject* fill = rect("Fill", fillArea, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // Fixed to the area's left edge, 20 wide and as tall as the area; the slider moves it from
    // there.
    GameObject* handle = rect("Handle", fillArea, {0, 0}, {0, 1}, {0, 0}, {20, 0});
    auto* s = o->addComponent<Slider>();
    s->fillRect = fill;
    s->handleRect = handle;
    s->setMaxValue(100);
    s->setValue(25);
    layout();
    // 25 of 100 is 200 of the 800 units, so the fill ends at 560 + 200 = 760, and the handle is
    // centred on that end.
    expectRect(screenRectOf(fill), {560, 520}, {760, 560});
    EXPECT_NEAR(screenRectOf(handle).center().x, 760, 0.01f);
    s->setValue(-3);
    layout();
    EXPECT_NEAR(screenRectOf(fill).width(), 0, 0.01f) << "below zero is an empty bar";
}

TEST_F(Sliders, FillByAmountCutsTheImageInstead) {
    GameObject* root = makeCanvas();
    GameObject* o = box("Bar", root, {960, 540}, {800, 40});
    GameObject* fill = rect("Fill", o, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* img = fill->addComponent<Image>();
    auto* s = o->addComponent<Slider>();
    s->fillRect = fill;
    s->fillByAmount = true;
    s->direction = SliderDirection::RightToLeft;
    s->setMaxValue(100);
    s->setValue(40);
    layout();
    // The rectangle keeps its full width; the image shows 40 / 100 of itself instead.
    expectRect(screenRectOf(fill), {560, 520}, {1360, 560});
    EXPECT_EQ(img->fillMethod, FillMethod::Horizontal);
    EXPECT_EQ(img->fillOrigin, 1) << "drains toward the right edge";
    EXPECT_FLOAT_EQ(img->fillAmount(), 0.4f);
}

TEST_F(Sliders, TrailWaitsThenCatchesUpInRealTime) {
    GameObject* root = makeCanvas();
    auto* s = box("Bar", root, {960, 540}, {800, 40})->addComponent<Slider>();
    s->setMaxValue(100);
    s->setValue(100);
    s->trailDelay = 0.5f;
    s->trailSpeed = 1.0f;
    // A frame at the full value leaves the trail resting at 1 before the drop.
    engine.runFrame(0.1f);
    s->setValue(60);
    // Seven frames of 0.1 s would count as only 0.07 s in scaled time, so the trail would still be
    // waiting at the second check if it followed game time.
    engine.time().timeScale = 0.1f;  // a slow-motion finish does not stall the trail
    // 0.3 s have passed, less than the 0.5 s delay. Four more frames make 0.7 s: past the delay,
    // but too soon to have covered the whole drop to 0.6.
    for (int i = 0; i < 3; ++i) engine.runFrame(0.1f);
    EXPECT_FLOAT_EQ(s->trailValue(), 1.0f) << "waits";
    for (int i = 0; i < 4; ++i) engine.runFrame(0.1f);
    EXPECT_LT(s->trailValue(), 1.0f);
    EXPECT_GT(s->trailValue(), 0.6f);
    // Long enough to overshoot, so this shows the trail stopping at the value.
    for (int i = 0; i < 10; ++i) engine.runFrame(0.1f);
    EXPECT_FLOAT_EQ(s->trailValue(), 0.6f) << "never below the value";
    s->setValue(90);
    engine.runFrame(0.1f);
    EXPECT_FLOAT_EQ(s->trailValue(), 0.9f) << "a rise moves the trail at once";
}

}  // namespace
}  // namespace rh::ui::test
