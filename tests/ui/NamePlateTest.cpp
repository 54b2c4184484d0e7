// The fighters' name plates in the match HUD: whatever the match writes on
// them, from a bare "(AI)" to a long spaced name, is drawn, stays inside its
// plate and clear of the plate's colour accent, on small and large screens.
#include <sstream>

#include "GlUiFixture.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace rh::ui::test {
namespace {

struct PlateCase {
    const char* label;
    const char* p1;
    const char* p2;
    glm::ivec2 screen;
};
void PrintTo(const PlateCase& c, std::ostream* os) { *os << c.label; }

class NamePlate : public GlUiTest, public ::testing::WithParamInterface<PlateCase> {
protected:
    void SetUp() override {
        GlUiTest::SetUp();
        if (IsSkipped()) return;
        engine.setAssetDir(previewAssetDir());
        ASSERT_TRUE(engine.loadSceneNow("hud_preview")) << engine.lastError();
        engine.runFrame(0.1f);
    }
    GameObject* find(const std::string& id) { return engine.findById("hud/" + id); }

    // Letters drawn on the plate: light, grey pixels (the HUD's other labels
    // are blanked, the bars and accents are strongly coloured).
    static bool isLetter(const glm::vec4& c) {
        const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
        return hi > 0.6f && hi - lo < 0.15f;
    }

    struct Ink {
        int count = 0;
        int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
    };
    // Letter pixels in the screen band around a plate, between two columns
    // (from the portrait to a little way past the plate's far end).
    static Ink inkAround(const render::Image& img, const Rect& plate, float fromX, float toX) {
        Ink ink;
        const int y0 = std::max(0, int(plate.min.y) - 12),
                  y1 = std::min(img.height - 1, int(plate.max.y) + 12);
        for (int y = y0; y <= y1; ++y)
            for (int x = std::max(0, int(fromX)); x < std::min(img.width, int(toX)); ++x)
                if (isLetter(at(img, x, y))) {
                    ++ink.count;
                    ink.minX = std::min(ink.minX, x);
                    ink.maxX = std::max(ink.maxX, x);
                    ink.minY = std::min(ink.minY, y);
                    ink.maxY = std::max(ink.maxY, y);
                }
        return ink;
    }
};

TEST_P(NamePlate, NameIsDrawnInsideItsPlateClearOfTheAccent) {
    const PlateCase& c = GetParam();
    for (Text* t : engine.findObjectsOfType<Text>()) t->setText("");
    find("p1_name")->getComponent<Text>()->setText(c.p1);
    find("p2_name")->getComponent<Text>()->setText(c.p2);
    const render::Image img = draw(c.screen);
    ASSERT_EQ(img.width, c.screen.x);

    const Rect p1 = screenRectOf(find("p1_plate")), p2 = screenRectOf(find("p2_plate"));
    const Rect a1 = screenRectOf(find("p1_plate_accent")), a2 = screenRectOf(find("p2_plate_accent"));
    const float portrait1 = screenRectOf(find("p1_portrait")).max.x;
    const float portrait2 = screenRectOf(find("p2_portrait")).min.x;

    struct Side {
        const char* name;
        Ink ink;
        Rect plate, accent;
    };
    for (const Side& s : {Side{"p1", inkAround(img, p1, portrait1, p1.max.x + 60.0f), p1, a1},
                          Side{"p2", inkAround(img, p2, p2.min.x - 60.0f, portrait2), p2, a2}}) {
        std::ostringstream where;
        where << s.name << " on " << c.screen.x << "x" << c.screen.y;
        // Readable: a bare "(AI)" at 1280x720 still covers well over this.
        EXPECT_GT(s.ink.count, 40) << where.str() << ": the name is not drawn";
        if (s.ink.count == 0) continue;
        EXPECT_GT(s.ink.minY, s.plate.min.y) << where.str();
        EXPECT_LT(s.ink.maxY, s.plate.max.y) << where.str();
        EXPECT_GT(s.ink.minX, s.plate.min.x) << where.str();
        EXPECT_LT(s.ink.maxX, s.plate.max.x) << where.str();
        if (s.accent.min.x < s.plate.center().x)
            EXPECT_GT(s.ink.minX, s.accent.max.x) << where.str() << ": letters over the accent";
        else
            EXPECT_LT(s.ink.maxX, s.accent.min.x) << where.str() << ": letters over the accent";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Names, NamePlate,
    ::testing::Values(PlateCase{"ai_only_720p", "(AI)", "T O M A S (AI)", {1280, 720}},
                      PlateCase{"ai_only_1080p", "(AI)", "T O M A S (AI)", {1920, 1080}},
                      PlateCase{"short_name_720p", "K A I ", "(AI)", {1280, 720}},
                      PlateCase{"long_name_720p", "V I K T O R (AI)", "S E R G E I (AI)", {1280, 720}},
                      PlateCase{"long_name_1080p", "V I K T O R (AI)", "S E R G E I (AI)", {1920, 1080}},
                      PlateCase{"shrunk_to_fit_720p",
                                "M A X I M I L I A N O (AI)",
                                "A L E K S A N D R A (AI)",
                                {1280, 720}}),
    [](const ::testing::TestParamInfo<PlateCase>& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace rh::ui::test
