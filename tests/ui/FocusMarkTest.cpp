// The focus mark that keyboard and pad players steer by, drawn on Mesa's
// software rasteriser: on a blue button, an orange one and a dark locked
// card, focus changes the control's surroundings plainly, and a control
// without a visible focus (tapped, or not focused) shows no mark.
#include <cstdlib>

#include "GlUiFixture.h"
#include "platform/render/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace rh::ui::test {
namespace {

struct Look {
    const char* name;
    glm::vec4 color;
};
void PrintTo(const Look& l, std::ostream* os) { *os << l.name; }

class FocusMark : public GlUiTest, public ::testing::WithParamInterface<Look> {
protected:
    // Mean of |focused - plain| over a rectangle (less `hole`), 0..255.
    static float meanChange(const render::Image& a, const render::Image& b, int x0, int y0, int x1, int y1,
                            Rect hole = {}) {
        double sum = 0.0;
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                if (hole.contains({float(x), float(y)})) continue;
                glm::vec4 d = glm::abs(at(a, x, y) - at(b, x, y));
                sum += (d.r + d.g + d.b) / 3.0 * 255.0;
                ++n;
            }
        return n ? float(sum / n) : 0.0f;
    }
};

TEST_P(FocusMark, IsPlainOnTheControlsColour) {
    GameObject* root = makeCanvas();  // 960x540: half a canvas unit a pixel
    GameObject* panel = box("Panel", root, {960, 540}, {1400, 800});
    panel->addComponent<Image>()->color = {0.06f, 0.08f, 0.16f, 1};
    GameObject* o = box("Control", panel, {700, 400}, {360, 110});
    auto* img = o->addComponent<Image>();
    img->color = GetParam().color;
    img->cornerRadius = 30;
    auto* button = o->addComponent<Button>();
    const render::Image plain = draw({960, 540});
    button->setFocused(true, false);  // a tap's focus shows nothing
    const render::Image tapped = draw({960, 540});
    button->setFocused(true, true);
    const render::Image focused = draw({960, 540});
    ASSERT_FALSE(plain.empty());
    if (const char* dir = std::getenv("RH_FOCUS_SHOTS"))
        render::writePng(std::string(dir) + "/focus_" + GetParam().name + ".png", focused);
    // The control and 12 px around it.
    const Rect r = o->getComponent<RectTransform>()->screenRect();
    const int x0 = int(r.min.x) - 12, y0 = int(r.min.y) - 12, x1 = int(r.max.x) + 12, y1 = int(r.max.y) + 12;
    EXPECT_LT(meanChange(plain, tapped, x0, y0, x1, y1), 0.5f);
    const float change = meanChange(plain, focused, x0, y0, x1, y1);
    const float around = meanChange(plain, focused, x0, y0, x1, y1, r);
    RecordProperty("meanChange", std::to_string(change));
    RecordProperty("meanChangeAround", std::to_string(around));
    // An unfocused blue button and a focused one once differed by about 10
    // of 255 in their mean colour.
    EXPECT_GT(change, 15.0f) << GetParam().name << ": mean change " << change << " of 255";
    EXPECT_GT(around, 35.0f) << GetParam().name << ": the band around it changes by " << around;
    // The ring itself is bright against the panel, whatever the control's colour.
    const glm::vec4 ring = at(focused, int(r.center().x), int(r.max.y) + 3);
    EXPECT_GT(ring.r + ring.g, 1.5f) << "just above the control";
}

INSTANTIATE_TEST_SUITE_P(Controls, FocusMark,
                         ::testing::Values(Look{"BlueButton", {0.25f, 0.45f, 0.9f, 1}},
                                           Look{"OrangeButton", {1.0f, 0.64f, 0.14f, 1}},
                                           Look{"LockedCard", {0.11f, 0.11f, 0.13f, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rh::ui::test
