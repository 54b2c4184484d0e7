// The REPLAY words over a replayed fight stand clear of the fight's clock
// on every screen shape the layout checks cover, under it and above the
// fighters' half of the screen; with no clock they keep to the top.
#include <gtest/gtest.h>

#include "../TempDir.h"
#include "app/GameHost.h"
#include "app/ReplayBanner.h"
#include "match/FKManage.h"
#include "platform/core/Log.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Overlay.h"

namespace rh::app {
namespace {
// A window size in pixels. The height is 720 in each case and only the width changes: 960 gives
// 4:3 and 1560 gives 19.5:9.
struct Shape {
    const char* name;
    int width, height;
};
void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }

class ReplayBanner : public ::testing::TestWithParam<Shape> {
protected:
    // The log switch is global, so TearDown turns it back on for the tests that follow.
    void SetUp() override { setLogToStderr(false); }
    void TearDown() override { setLogToStderr(true); }
    test::TempDir dir_{"replay_banner"};
};

TEST_P(ReplayBanner, StandsUnderTheClock) {
    const Shape& shape = GetParam();
    AppOptions o;
    o.headless = true;
    o.scene = "OfflineFight";
    o.adsOff = true;
    o.dataDir = dir_.string();
    o.width = shape.width;
    o.height = shape.height;
    o.quiet = true;
    GameHost host(o);
    std::string err;
    ASSERT_TRUE(host.boot(err)) << err;
    auto* fight = host.engine().findObjectOfType<FKManage>(true);
    // Waits at most 720 frames, which is 12 seconds of game time, for the round to start.
    for (int i = 0; i < 60 * 12 && !fight->RoundStarted; ++i) host.frame(1.0f / 60.0f);
    host.frame(1.0f / 60.0f);
    // Brings the rectangles up to date, so the clock is measured where it stands now.
    ui::layoutNow(host.engine());

    const std::optional<ui::Rect> clock = fightClockArea(host.engine());
    ASSERT_TRUE(clock.has_value());
    const glm::vec2 screen(float(shape.width), float(shape.height));
    // The clock's rectangle counts y from the bottom. With a height of 720 and min.y at 620, its
    // lower edge is 100 below the top.
    const float clockBottom = screen.y - clock->min.y;  // y down, as the overlay's lines
    // With a bottom edge at 0 the check against the clock below would pass for any line on the
    // screen.
    ASSERT_GT(clockBottom, 0.0f);
    for (bool skipping : {false, true})
        for (const BannerLine& line : replayBanner(screen, clock, skipping)) {
            EXPECT_GE(line.position.y, clockBottom) << line.text << " runs into the clock";
            // A line's position is its top, so its height is added to get its lower edge.
            EXPECT_LE(line.position.y + ui::Overlay::lineHeight(line.size), screen.y * 0.5f)
                << line.text << " runs down into the fight";
            EXPECT_GE(line.position.x, 0.0f) << line.text;
        }
}

// gtest allows only letters, digits and underscores in these names, hence 19_5x9.
INSTANTIATE_TEST_SUITE_P(Shapes, ReplayBanner,
                         ::testing::Values(Shape{"4x3", 960, 720}, Shape{"16x9", 1280, 720},
                                           Shape{"19_5x9", 1560, 720}, Shape{"21x9", 1680, 720}),
                         [](const auto& info) { return std::string(info.param.name); });

// A quarter of 720 is 180, so the second line must start above that.
TEST(ReplayBannerWithoutAClock, KeepsToTheTop) {
    const auto lines = replayBanner({1280.0f, 720.0f}, std::nullopt, false);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "REPLAY");
    EXPECT_LT(lines[1].position.y, 720.0f * 0.25f);
}

}  // namespace
}  // namespace rh::app
