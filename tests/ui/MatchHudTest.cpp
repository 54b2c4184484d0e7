// The fight HUD prefab: the objects and widgets the match manager drives,
// and pictures of each of its screens over the arena for a person to judge.
#include <unistd.h>

#include "GlUiFixture.h"
#include "content/ArenaLighting.h"
#include "content/ArenaShowcase.h"
#include "platform/render/gl/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace rh::ui::test {
namespace {

// Loads a preview scene holding the real HUD prefab and checks it in two ways. The first fixture
// needs no graphics: it looks up objects by id, checks their widgets and starting visibility, and
// compares rectangles on several screen shapes. The second draws the HUD offscreen, blends it over
// a rendered arena and writes one PNG for each state, with a few colour checks on the fight
// picture. That test walks a single loaded scene through all its states, so each step must undo
// whatever the next picture should not show.
class MatchHud : public UiTest {
protected:
    void SetUp() override {
        engine.setAssetDir(previewAssetDir());
        ASSERT_TRUE(engine.loadSceneNow("hud_preview")) << engine.lastError();
    }
    // Objects inside the prefab instance carry its id as a prefix, so "timer" is looked up as
    // "hud/timer". An unknown id gives null, which the tests check before using it.
    GameObject* find(const std::string& id) { return engine.findById("hud/" + id); }
};

TEST_F(MatchHud, KeepsTheObjectsTheMatchManagerDrives) {
    for (const char* id : {"health_bar", "stamina_bar", "enemy_health_bar", "enemy_stamina_bar"}) {
        // Asserts, not expects, because the lines below use the object and its slider directly.
        GameObject* o = find(id);
        ASSERT_TRUE(o) << id;
        auto* s = o->getComponent<Slider>();
        ASSERT_TRUE(s) << id;
        EXPECT_FALSE(s->focusable()) << id << " is a bar";
        EXPECT_FLOAT_EQ(s->value(), 100.0f) << id;
    }
    for (const char* id : {"timer", "p1_name", "p2_name", "p1_name2", "p2_name2", "p1_banner", "p2_banner",
                           "reward_text", "next_btn", "home_btn"})
        EXPECT_TRUE(find(id) && find(id)->getComponent<Text>()) << id << " needs its label";
    for (const char* id : {"game_screen", "control_scheme"})
        EXPECT_TRUE(find(id) && find(id)->activeSelf()) << id;
    // activeSelf() reads the object's own flag, so a screen left switched on by mistake is caught
    // even when a hidden parent would keep it from showing.
    for (const char* id : {"end_screen", "pause_screen", "win_screen", "lose_screen", "mobile_controls"})
        EXPECT_TRUE(find(id) && !find(id)->activeSelf()) << id << " starts hidden";
    EXPECT_TRUE(find("game_screen")->getComponent<CanvasGroup>()) << "pausing fades the in-game screen out";
    EXPECT_TRUE(find("next_btn")->getComponent<Button>());
    EXPECT_TRUE(find("home_btn")->getComponent<Button>());
}

TEST_F(MatchHud, ClockAndBarsStayOnScreenOnWideAndNarrowDisplays) {
    // Three shapes: 16:9, a wide 19.5:9 phone and a narrow 4:3 display. The same loaded scene is
    // laid out again for each.
    for (glm::vec2 screen : {glm::vec2(1920, 1080), glm::vec2(2340, 1080), glm::vec2(1280, 960)}) {
        layoutAll(engine, screen);
        Rect all{{0, 0}, screen};
        for (const char* id :
             {"health_bar", "enemy_health_bar", "timer", "p1_plate", "p2_plate", "pause_btn"}) {
            const Rect& r = find(id)->getComponent<RectTransform>()->screenRect();
            // The far corner is compared with <=, so a rectangle that ends exactly at the screen's
            // edge still passes.
            EXPECT_TRUE(all.contains(r.min) && r.max.x <= screen.x && r.max.y <= screen.y)
                << id << " on " << screen.x << "x" << screen.y;
        }
        const Rect& p1 = find("health_bar")->getComponent<RectTransform>()->screenRect();
        const Rect& clock = find("clock_badge")->getComponent<RectTransform>()->screenRect();
        const Rect& p2 = find("enemy_health_bar")->getComponent<RectTransform>()->screenRect();
        EXPECT_LT(p1.max.x, clock.min.x) << "the bars leave the clock free";
        EXPECT_LT(clock.max.x, p2.min.x);
    }
}

// Pictures of the HUD's states over the arena, written beside the test binary.
class MatchHudPictures : public GlUiTest {
protected:
    void SetUp() override {
        GlUiTest::SetUp();
        // A skip inside the base SetUp() returns only from that function, so without this check
        // the scene would be loaded for a test that will not run.
        if (IsSkipped()) return;
        engine.setAssetDir(previewAssetDir());
        ASSERT_TRUE(engine.loadSceneNow("hud_preview")) << engine.lastError();
    }
    GameObject* find(const std::string& id) { return engine.findById("hud/" + id); }
    void set(const std::string& id, const std::string& text) {
        find(id)->getComponent<Text>()->setText(text);
    }

    // The arena from the broadcast camera, or an empty image if it cannot be drawn.
    render::Image arena(glm::ivec2 size) {
        render::Image img;
        auto r = render::Renderer::create();
        if (!r) return img;
        render::ArenaShowcase showcase;
        if (!showcase.create(*r)) return img;
        render::FrameView view;
        render::DrawList list;
        view.viewport = size;
        showcase.buildFrame(0.0f, view, list);
        // Set after buildFrame() has filled the view, so that this camera is the one the frame is
        // rendered with.
        view.camera = render::broadcastCamera();
        r->render(view, list);
        r->readPixels(img);
        // The showcase was created on this renderer and must be released while the renderer still
        // exists.
        showcase.destroy(*r);
        return img;
    }
    // The UI over a transparent target, laid over the background (premultiplied colour).
    render::Image over(const render::Image& background, glm::ivec2 size) {
        render::Image ui;
        auto target = UiRenderTarget::create(size.x, size.y);
        target->begin(0, 0, 0, 0);
        renderer_->draw(engine, size.x, size.y);
        target->end(ui);
        // Also covers the empty image that arena() returns when it cannot draw: the picture then
        // shows the UI alone.
        if (background.width != size.x || background.height != size.y) return ui;
        render::Image out = background;
        // The UI colour already includes its alpha, so it is added whole and only the background
        // is dimmed. A UI value of 100 at alpha 128 over a background of 200 gives 100 + 200 *
        // 0.498, rounded to 200. The cap at 255 keeps the cast to a byte from overflowing.
        for (std::size_t i = 0; i < out.rgba.size(); i += 4) {
            float a = ui.rgba[i + 3] / 255.0f;
            for (int c = 0; c < 3; ++c)
                out.rgba[i + c] =
                    std::uint8_t(std::min(255.0f, ui.rgba[i + c] + out.rgba[i + c] * (1.0f - a) + 0.5f));
            out.rgba[i + 3] = 255;
        }
        return out;
    }
    void write(const render::Image& img, const std::string& name) {
        EXPECT_TRUE(render::writePng(std::string(UI_TEST_OUTPUT) + "/" + name, img)) << name;
    }
    static glm::vec4 at(const render::Image& img, int x, int y) { return GlUiTest::at(img, x, y); }
};

TEST_F(MatchHudPictures, EachScreenOverTheArena) {
    const glm::ivec2 size{1920, 1080};
    render::Image bg = arena(size);
    // arena() sets up and drops a renderer of its own, while the UI drawing that follows needs the
    // fixture's context to be current.
    context_->makeCurrent();
    // A fight in progress: the player took a hit a moment ago.
    auto bar = [&](const char* id) { return find(id)->getComponent<Slider>(); };
    // This frame runs with the bars still full, so the values set next count as a drop from 100.
    engine.runFrame(0.1f);
    bar("health_bar")->setValue(58);
    bar("stamina_bar")->setValue(72);
    bar("enemy_health_bar")->setValue(31);
    bar("enemy_stamina_bar")->setValue(40);
    // Only a tenth of a second passes after the drop, short enough for the lost part of the health
    // bar to be still visible in the picture.
    engine.runFrame(0.1f);
    set("timer", "1:27");
    set("p1_name", "K A I ");
    set("p2_name", "B R U N O (AI)");
    set("p1_name2", "KAI");
    set("p2_name2", "BRUNO");
    set("p1_banner", "Kai");
    set("p2_banner", "Bruno");
    set("reward_text", "250");
    render::Image fight = over(bg, size);
    write(fight, "match_hud_fight.png");
    // The health bar's full part is yellow, the part just lost red.
    glm::vec4 full = at(fight, 300, 1080 - 75);
    EXPECT_GT(full.r, 0.9f);
    EXPECT_GT(full.g, 0.6f);
    EXPECT_LT(full.b, 0.5f);
    // This column lies in the stretch between 58 and 100 percent, the part of the bar that was
    // just lost.
    glm::vec4 lost = at(fight, 800, 1080 - 75);
    EXPECT_GT(lost.r, 0.6f);
    EXPECT_LT(lost.g, 0.35f);

    // The game screen is faded out but stays active, as in a real pause; both changes are undone
    // after the picture.
    find("game_screen")->getComponent<CanvasGroup>()->alpha = 0.0f;
    find("pause_screen")->setActive(true);
    write(over(bg, size), "match_hud_pause.png");
    find("pause_screen")->setActive(false);
    find("game_screen")->getComponent<CanvasGroup>()->alpha = 1.0f;

    find("game_screen")->setActive(false);
    find("end_screen")->setActive(true);
    write(over(bg, size), "match_hud_ko.png");
    // The win and lose screens are shown with end_screen still on, so it is switched off only
    // after both pictures.
    find("win_screen")->setActive(true);
    find("home_btn")->setActive(false);
    write(over(bg, size), "match_hud_win.png");
    find("win_screen")->setActive(false);
    find("lose_screen")->setActive(true);
    write(over(bg, size), "match_hud_lose.png");
    find("lose_screen")->setActive(false);
    find("end_screen")->setActive(false);

    find("game_screen")->setActive(true);
    find("control_scheme")->setActive(false);
    find("mobile_controls")->setActive(true);
    // The size changes, so the arena is rendered again: over() ignores a background whose size
    // does not match.
    const glm::ivec2 phone{2340, 1080};
    write(over(arena(phone), phone), "match_hud_phone.png");
}

}  // namespace
}  // namespace rh::ui::test
