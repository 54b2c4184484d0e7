// The fight's HUD stays clear of the banners along the top edge: the smart
// banner a fight entered from the level selection shows, and the two top
// corner banners a fight opened straight away keeps. Played through the
// real scenes: the level button is clicked, the banners load as for a player.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "../TempDir.h"
#include "ads/ADManager.h"
#include "ads/BannerClearance.h"
#include "app/GameHost.h"
#include "app/InputScript.h"
#include "app/ScriptPlayer.h"
#include "match/FKManage.h"
#include "platform/ads/BannerAdService.h"
#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"

namespace rh::test {
namespace {

// The comparisons are strict, so rectangles that merely share an edge don't overlap: a bar whose
// top is at 650 is clear of a banner whose bottom is at 650.
bool overlaps(const ui::Rect& a, const ui::Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// One way into a fight at one screen size. The script must be an empty string when there is no
// input, never null, because SetUp reads its first character.
struct Entry {
    const char* name;
    const char* scene;
    const char* script;  // empty: no input
    int width, height;
};

void PrintTo(const Entry& e, std::ostream* os) { *os << e.name; }

// Boots a headless game for each case, steps it until the fight shows and measures rectangles on
// screen. The training suite below derives from it to reuse the same steps with its own entries.
class HudUnderTopBanners : public ::testing::TestWithParam<Entry> {
protected:
    void SetUp() override {
        // Process id and case name together keep cases that run at the same time in separate
        // processes out of each other's data. Whatever is left under that name is removed, so the
        // game starts without saved data.
        dir_ = std::filesystem::temp_directory_path() /
               ("rh_clear_" + std::to_string(::getpid()) + GetParam().name);
        std::filesystem::remove_all(dir_);
        setLogToStderr(false);
        app::AppOptions o;
        o.headless = true;
        o.scene = GetParam().scene;
        o.dataDir = dir_.string();
        o.width = GetParam().width;
        o.height = GetParam().height;
        host_ = std::make_unique<app::GameHost>(o);
        std::string err;
        // A fatal failure here makes GoogleTest skip the test body, but TearDown still runs.
        ASSERT_TRUE(host_->boot(err)) << err;
        if (*GetParam().script) {
            app::InputScript s;
            ASSERT_TRUE(s.parse(GetParam().script, err)) << err;
            host_->script()->setScript(std::move(s));
        }
    }
    void TearDown() override {
        // The host goes first, so the game is no longer running when its data directory is
        // deleted. The error code overload reports a failed removal without throwing a filesystem
        // error.
        host_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    Engine& engine() { return host_->engine(); }
    // A missing object fails the test but doesn't stop it: the caller gets a default rectangle and
    // goes on to the next path.
    ui::Rect rectOf(const char* path) {
        GameObject* o = engine().findByPath(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->getComponent<ui::RectTransform>()->screenRect() : ui::Rect{};
    }
    // The banners that show along the top edge, on screen.
    std::vector<ui::Rect> topBanners() {
        std::vector<ui::Rect> out;
        for (const auto& b : ads::BannerAdService::current()->banners()) {
            auto p = b->position();
            if (p != ads::AdPosition::Top && p != ads::AdPosition::TopLeft && p != ads::AdPosition::TopRight)
                continue;
            // A banner without a view has nothing on screen to measure, so it isn't counted, and
            // reachFight keeps waiting for it.
            if (GameObject* v = b->view()) out.push_back(v->getComponent<ui::RectTransform>()->screenRect());
        }
        return out;
    }
    // Runs until the fight's in-game screen shows with the banners loaded.
    bool reachFight(size_t banners) {
        // The limit of 1200 frames turns a fight or banner that doesn't appear into a failed
        // assertion in the caller instead of an endless loop.
        for (int i = 0; i < 1200; ++i) {
            host_->frame();
            auto* m = engine().findObjectOfType<FKManage>(true);
            if (m && m->GameScreenUI && m->GameScreenUI->activeInHierarchy() &&
                topBanners().size() >= banners) {
                // The last banner may have appeared in the frame just run. One more frame gives
                // the HUD time to answer it, and the layout pass brings the rectangles up to date
                // before they are measured.
                host_->frame();
                ui::layoutNow(engine());
                return true;
            }
        }
        return false;
    }

    std::filesystem::path dir_;
    std::unique_ptr<app::GameHost> host_;
};

TEST_P(HudUnderTopBanners, NoBarClockPortraitOrPauseButtonIsCovered) {
    // The scene decides how many banners to wait for: one smart banner from the level selection,
    // two corner banners from any other scene. An entry for a new scene has to fit this rule.
    const bool smart = std::string(GetParam().scene) == "LevelSelection";
    ASSERT_TRUE(reachFight(smart ? 1 : 2));
    const auto banners = topBanners();
    // Starts at the top of the screen and falls to the lowest banner edge, as y grows upwards.
    // With no banner it would stay at the full height, which the assertion after the loop catches.
    float lowest = float(GetParam().height);
    for (const auto& b : banners) lowest = std::min(lowest, b.min.y);
    ASSERT_LT(lowest, float(GetParam().height)) << "a banner shows at the top";
    for (const char* path :
         {"hud/game_screen/p1_portrait", "hud/game_screen/health_bar", "hud/game_screen/p2_portrait",
          "hud/game_screen/enemy_health_bar", "hud/game_screen/clock_badge", "hud/game_screen/pause_btn"}) {
        // The height is checked first because a collapsed rectangle could pass the overlap check
        // without showing anything.
        const ui::Rect r = rectOf(path);
        EXPECT_GT(r.height(), 0.0f) << path;
        for (const auto& b : banners) EXPECT_FALSE(overlaps(r, b)) << path << " lies under a top banner";
        EXPECT_GE(r.min.y, 0.0f) << path << " pushed off the bottom";
    }
    // The HUD moves down by the banners' height and no more: the clock keeps
    // its margin (30 canvas units) below the lowest banner.
    auto* canvas = engine().findByPath("hud")->getComponent<ui::Canvas>();
    // Rectangles are in screen pixels, so the margin is scaled from canvas units: at a scale of
    // 1.5 the 30 units become 45 pixels.
    const float margin = 30.0f * canvas->scale();
    EXPECT_NEAR(rectOf("hud/game_screen/clock_badge").max.y, lowest - margin, 1.0f);
    // The bottom edge stays: the key hints keep their place.
    EXPECT_NEAR(rectOf("hud/game_screen").min.y, 0.0f, 0.5f);
}

// The ladder is entered at 16:9 and at the wider 20:9, so the smart banner is checked against the
// HUD on two screen shapes.
INSTANTIATE_TEST_SUITE_P(
    Entries, HudUnderTopBanners,
    ::testing::Values(Entry{"FromTheLadder", "LevelSelection",
                            "@LevelSelection 10 click levels_ui/levels_panel/level_btn0\n", 1280, 720},
                      Entry{"FromTheLadderOnAWidePhone", "LevelSelection",
                            "@LevelSelection 10 click levels_ui/levels_panel/level_btn0\n", 2400, 1080},
                      Entry{"OpenedStraightAway", "OfflineFight", "", 1280, 720}),
    [](const auto& info) { return std::string(info.param.name); });

// The training room's readout and buttons move down with the HUD: under the
// two top corner banners they stay below the name plates and the names under
// the portraits, and clear of the banners.
class TrainingUnderTopBanners : public HudUnderTopBanners {};

TEST_P(TrainingUnderTopBanners, ReadoutAndButtonsStayUnderTheNamePlates) {
    ASSERT_TRUE(reachFight(2));
    const auto banners = topBanners();
    // reachFight only promises at least two banners; this holds the count to exactly two.
    ASSERT_EQ(banners.size(), 2u);
    const char* hud[] = {"hud/game_screen/p1_plate", "hud/game_screen/p2_plate",
                         "hud/game_screen/p1_portrait/p1_name2", "hud/game_screen/p2_portrait/p2_name2"};
    for (const char* path :
         {"TrainingUI/training_screen/readout_box", "TrainingUI/training_screen/training_bar/dummy_btn",
          "TrainingUI/training_screen/training_bar/reset_btn",
          "TrainingUI/training_screen/training_bar/leave_btn"}) {
        const ui::Rect r = rectOf(path);
        ASSERT_GT(r.height(), 0.0f) << path;
        // Each control is compared with the plates and names as well as the banners, since moving
        // down far enough to clear a banner could still leave it on top of a name.
        for (const char* other : hud) EXPECT_FALSE(overlaps(r, rectOf(other))) << path << " covers " << other;
        for (const auto& b : banners) EXPECT_FALSE(overlaps(r, b)) << path << " lies under a top banner";
    }
}

// The height is 720 throughout and only the width changes, giving 4:3, 16:9 and 21:9. Because the
// suite has its own class, these entries don't run through the HUD test above.
INSTANTIATE_TEST_SUITE_P(Shapes, TrainingUnderTopBanners,
                         ::testing::Values(Entry{"TrainingAt4x3", "Training", "", 960, 720},
                                           Entry{"TrainingAt16x9", "Training", "", 1280, 720},
                                           Entry{"TrainingAt21x9", "Training", "", 1680, 720}),
                         [](const auto& info) { return std::string(info.param.name); });

// Once the banners go, the screen takes the whole height again.
TEST(HudUnderTopBanners, TheScreenGetsItsHeightBackWhenTheBannersGo) {
    // Declared before the host, so it is destroyed after it and the directory object outlives the
    // running game.
    const ::rh::test::TempDir dir("clear_back");
    setLogToStderr(false);
    app::AppOptions o;
    o.headless = true;
    o.scene = "OfflineFight";
    o.dataDir = dir.string();
    app::GameHost host(o);
    std::string err;
    ASSERT_TRUE(host.boot(err)) << err;
    GameObject* screen = nullptr;
    BannerClearance* clearance = nullptr;
    // Screen and component are looked up again after every frame, as either may not be there yet.
    // Waiting for an inset above zero matters: without it, the zero expected at the end would
    // prove nothing.
    for (int i = 0; i < 600 && !(clearance && clearance->TopInset > 0.0f); ++i) {
        host.frame();
        screen = host.engine().findByPath("hud/game_screen");
        clearance = screen ? screen->getComponent<BannerClearance>() : nullptr;
    }
    ASSERT_TRUE(clearance && clearance->TopInset > 0.0f);
    ADManager::HideBannerTop_Left();
    ADManager::HideBannerTop_Right();
    // The clearance gets two frames to follow the hidden banners before the layout is redone and
    // measured.
    host.frame();
    host.frame();
    ui::layoutNow(host.engine());
    EXPECT_EQ(clearance->TopInset, 0.0f);
    auto* canvas = host.engine().findByPath("hud")->getComponent<ui::Canvas>();
    // With no inset left, the top edge of the game screen must meet the top of the canvas's screen
    // again.
    EXPECT_NEAR(screen->getComponent<ui::RectTransform>()->screenRect().max.y, canvas->screenSize().y, 0.5f);
}

// Either top corner banner alone moves the HUD down by its own height: the
// left one over the player's bar and portrait, the right one over the
// opponent's and the pause button.
struct Corner {
    // Names the banner that stays; with keepLeft true the right one is hidden, and the other way
    // round.
    const char* name;
    bool keepLeft;
};
void PrintTo(const Corner& c, std::ostream* os) { *os << c.name; }

class OneCornerBanner : public ::testing::TestWithParam<Corner> {};

TEST_P(OneCornerBanner, AloneKeepsTheHudClear) {
    const ::rh::test::TempDir dir("clear_corner");
    setLogToStderr(false);
    app::AppOptions o;
    o.headless = true;
    o.scene = "OfflineFight";
    o.dataDir = dir.string();
    app::GameHost host(o);
    std::string err;
    ASSERT_TRUE(host.boot(err)) << err;
    auto& st = ADManager::State();
    // A banner counts as up once it exists and has a view; the pointer is tested first because it
    // may be empty.
    auto up = [](const std::shared_ptr<ads::BannerView>& b) { return b && b->view() != nullptr; };
    auto* m = host.engine().findObjectOfType<FKManage>(true);
    // Waits for both banners although one is about to be hidden, so the hide acts on a banner that
    // shows and the one kept is already loaded.
    for (int i = 0; i < 1200 && !(up(st.bannerTop_Left) && up(st.bannerTop_Right) &&
                                  m->GameScreenUI->activeInHierarchy());
         ++i)
        host.frame();
    ASSERT_TRUE(up(st.bannerTop_Left) && up(st.bannerTop_Right));
    if (GetParam().keepLeft)
        ADManager::HideBannerTop_Right();
    else
        ADManager::HideBannerTop_Left();
    host.frame();
    host.frame();
    ui::layoutNow(host.engine());
    // Refers to the entry in the shared ad state, not to a copy, so the check that follows sees
    // the banner as it is after the hide. It would fail if hiding one corner also took down the
    // other.
    const auto& kept = GetParam().keepLeft ? st.bannerTop_Left : st.bannerTop_Right;
    ASSERT_TRUE(up(kept));
    const ui::Rect banner = kept->view()->getComponent<ui::RectTransform>()->screenRect();
    auto rectOf = [&](const char* path) {
        return host.engine().findByPath(path)->getComponent<ui::RectTransform>()->screenRect();
    };
    for (const char* path :
         {"hud/game_screen/p1_portrait", "hud/game_screen/health_bar", "hud/game_screen/p2_portrait",
          "hud/game_screen/enemy_health_bar", "hud/game_screen/clock_badge", "hud/game_screen/pause_btn"})
        EXPECT_FALSE(overlaps(rectOf(path), banner))
            << path << " lies under the " << GetParam().name << " banner";
    auto* canvas = host.engine().findByPath("hud")->getComponent<ui::Canvas>();
    // The clock's top must sit one scaled margin below the banner. With a banner bottom at 630 and
    // a scale of 1, that is 600, give or take a pixel; a HUD moved too far fails as well as one
    // not moved enough.
    EXPECT_NEAR(rectOf("hud/game_screen/clock_badge").max.y, banner.min.y - 30.0f * canvas->scale(), 1.0f)
        << "moved down by the banner's height, and no more";
}

INSTANTIATE_TEST_SUITE_P(Corners, OneCornerBanner,
                         ::testing::Values(Corner{"TopLeft", true}, Corner{"TopRight", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rh::test
