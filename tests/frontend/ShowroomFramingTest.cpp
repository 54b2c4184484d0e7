// The fighter standing in the menu's showroom is seen whole on every common
// screen shape: on the main panel, and on the roster for every fighter
// browsed, throughout its showing-off animation, each body part lies inside
// the screen and clear of the roster's info card. Projected as the renderer
// projects it, from the main camera of the real scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "MenuHost.h"
#include "common/PrefKeys.h"
#include "frontend/main_menu.h"
#include "platform/anim/HumanBones.h"
#include "platform/components/Animator.h"
#include "platform/components/Camera.h"
#include "platform/render/FrameView.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace rh::test {
namespace {

using namespace menu;

struct Shape {
    const char* name;
    int width, height;
};
void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }

constexpr int kRosterSize = 6;
// Frames the camera takes to settle on a panel's framing.
constexpr int kSettle = 45;

const Shape kShapes[] = {{"4x3", 960, 720}, {"16x9", 1280, 720}, {"19_5x9", 1560, 720}, {"21x9", 1680, 720}};

// The thickest part of a fighter around a bone's line (a glove, the shorts).
constexpr float kBodyRadius = 0.1f;

struct Part {
    std::string bone;
    ui::Rect box;  // screen pixels, y up, as the UI's rectangles
};

// Everything the fighter shows this frame: each bone's joint and tip,
// widened by the body's thickness, down to the floor it stands on.
// Projected as the renderer projects the main camera's view.
std::vector<Part> projectedParts(EngineRunner& engine, GameObject& fighter, glm::vec2 screen) {
    Camera* cam = Camera::main(engine);
    render::CameraView view;
    view.position = cam->transform().position();
    view.rotation = cam->transform().rotation();
    view.fovYDegrees = cam->fieldOfView;
    view.nearPlane = cam->nearClip;
    view.farPlane = cam->farClip;
    const glm::mat4 viewProj = render::projectionMatrix(view, screen.x / screen.y) * render::viewMatrix(view);
    const glm::vec3 right = view.rotation * glm::vec3(1, 0, 0), up = view.rotation * glm::vec3(0, 1, 0);

    auto* animator = fighter.getComponent<Animator>();
    const glm::mat4 world = fighter.transform().localToWorld();
    const float floor = fighter.transform().position().y;
    std::vector<Part> parts;
    auto add = [&](std::size_t bone, const char* end, glm::vec3 p) {
        Part part{std::string(anim::kBoneNames[bone]) + end, {glm::vec2(1e9f), glm::vec2(-1e9f)}};
        for (glm::vec3 edge :
             {p + right * kBodyRadius, p - right * kBodyRadius, p + up * kBodyRadius, p - up * kBodyRadius}) {
            edge.y = std::max(edge.y, floor);
            const glm::vec4 clip = viewProj * glm::vec4(edge, 1.0f);
            const glm::vec2 px = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * screen;
            part.box.min = glm::min(part.box.min, px);
            part.box.max = glm::max(part.box.max, px);
        }
        parts.push_back(part);
    };
    const auto& pose = animator->modelPose();
    const auto& skeleton = animator->skeleton();
    for (std::size_t b = 0; b < pose.size(); ++b) {
        add(b, " joint", glm::vec3(world * pose[b] * glm::vec4(0, 0, 0, 1)));
        add(b, " tip", glm::vec3(world * pose[b] * glm::vec4(skeleton.tip[b], 1)));
    }
    return parts;
}

bool overlaps(const ui::Rect& a, const ui::Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

class ShowroomFraming : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        m.width = GetParam().width;
        m.height = GetParam().height;
        m.boot("main_menu", [](PrefStore& p) {
            p.setInt(prefkeys::kTimeLine, 0);
            // Every fighter owned, so each one is browsed with its own pose.
            for (int i = 0; i < kRosterSize; ++i) p.setInt(prefkeys::playerKey(i), 1);
        });
        m.frames(2);
        menu_ = main_menu::Instance(m.engine());
        ASSERT_NE(menu_, nullptr);
    }

    // Once the camera has settled, over a stretch of the fighter's
    // animation, each part of it lies inside
    // the screen and behind none of these panels and buttons.
    void expectWholeAndClear(int fighter, const std::vector<std::string>& widgets, int frames) {
        const glm::vec2 screen(float(m.width), float(m.height));
        GameObject* f = menu_->Players[std::size_t(fighter)].get();
        ASSERT_TRUE(f && f->activeInHierarchy()) << "fighter " << fighter << " stands in the showroom";
        ui::layoutNow(m.engine());
        std::vector<std::pair<std::string, ui::Rect>> covers;
        for (const std::string& w : widgets) {
            GameObject* o = m.find(w);
            ASSERT_TRUE(o && o->activeInHierarchy()) << w;
            covers.emplace_back(w, o->getComponent<ui::RectTransform>()->screenRect());
        }
        m.frames(kSettle);
        int faults = 0;
        for (int i = 0; i < frames && faults < 3; ++i) {
            m.frames(1);
            for (const Part& p : projectedParts(m.engine(), *f, screen)) {
                const bool inside = p.box.min.x >= 0.0f && p.box.min.y >= 0.0f && p.box.max.x <= screen.x &&
                                    p.box.max.y <= screen.y;
                if (!inside && faults++ < 3)
                    ADD_FAILURE() << f->name() << "'s " << p.bone << " leaves the screen on frame " << i
                                  << ": " << p.box.min.x << ".." << p.box.max.x << " x " << p.box.min.y
                                  << ".." << p.box.max.y;
                for (const auto& [name, rect] : covers)
                    if (overlaps(p.box, rect) && faults++ < 3)
                        ADD_FAILURE()
                            << f->name() << "'s " << p.bone << " is behind " << name << " on frame " << i;
            }
        }
    }

    MenuHost m;
    main_menu* menu_ = nullptr;
};

TEST_P(ShowroomFraming, SelectedFighterIsWholeOnTheMainPanel) {
    expectWholeAndClear(menu_->Current_player, {kMainPanel + "/main_column", kMainPanel + "/main_coins"},
                        120);
}

TEST_P(ShowroomFraming, EveryBrowsedFighterIsWholeBesideTheRosterControls) {
    std::vector<std::string> controls = {kRoster + "/info_card", kRoster + "/roster_back_btn",
                                         kRoster + "/roster_coins"};
    for (int i = 0; i < kRosterSize; ++i) controls.push_back(rosterButton(i));
    ASSERT_TRUE(m.click(kColumn + "roster_btn"));
    for (int i = 0; i < kRosterSize; ++i) {
        ASSERT_TRUE(m.click(rosterButton(i))) << i;
        expectWholeAndClear(i, controls, 120);
    }
}

// A window that has not reported its size yet (a 1x1 screen to the UI)
// frames nothing; the size once known frames the fighter as usual.
TEST(ShowroomFramingWindow, ASizeNotYetKnownMovesNothing) {
    MenuHost m;
    m.width = 960;
    m.height = 720;
    m.boot("main_menu", [](PrefStore& p) { p.setInt(prefkeys::kTimeLine, 0); });
    auto& ui = ui::UiSystem::install(m.engine());
    ui.setScreenSize({1, 1});
    m.frames(3);
    GameObject* rig = m.find("CameraRig");
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(glm::length(rig->transform().localPosition), 0.0f) << "the rig stays where the scene put it";
    ui.setScreenSize({960, 720});
    m.frames(kSettle);
    EXPECT_LT(glm::length(rig->transform().localPosition), 3.0f) << "framed from nearby";
    EXPECT_GT(glm::length(rig->transform().localPosition), 0.1f) << "and framed";
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShowroomFraming, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rh::test
