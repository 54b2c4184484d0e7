// The arena scene as the player sees it, drawn on Mesa's software
// rasteriser: the ring is the bright canvas blue, the stands around it are
// dark with the crowd's colours in them, and the fighters stand on the mat.
#include <gtest/gtest.h>

#include <filesystem>

#include "../TempDir.h"
#include "app/GameHost.h"
#include "content/ArenaView.h"
#include "platform/render/Image.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/gl/OffscreenContext.h"
#include "platform/render/gl/Renderer.h"

namespace rh {
namespace {

struct RegionStats {
    double r = 0, g = 0, b = 0, brightness = 0;
    int colourful = 0;  // pixels with clearly saturated colour
};

RegionStats stats(const render::Image& img, int x0, int y0, int x1, int y1) {
    RegionStats s;
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const auto* p = img.pixel(x, y);
            s.r += p[0], s.g += p[1], s.b += p[2];
            int mx = std::max({p[0], p[1], p[2]}), mn = std::min({p[0], p[1], p[2]});
            if (mx - mn > 40 && mx > 50) ++s.colourful;
            ++n;
        }
    s.r /= n, s.g /= n, s.b /= n;
    s.brightness = (s.r + s.g + s.b) / 3;
    return s;
}

class ArenaSceneRender : public ::testing::Test {
protected:
    void SetUp() override {
        std::string err;
        context_ = render::OffscreenContext::create(render::GlApi::Desktop33, &err);
        if (!context_) GTEST_SKIP() << "no GL context: " << err;
        renderer_ = render::Renderer::create({}, &err);
        ASSERT_NE(renderer_, nullptr) << err;
    }
    std::unique_ptr<render::OffscreenContext> context_;
    std::unique_ptr<render::Renderer> renderer_;
};

TEST_F(ArenaSceneRender, RingBrightCrowdDarkAndColourful) {
    const ::rh::test::TempDir dir("view");
    app::AppOptions o;
    o.headless = true;
    o.scene = "ArenaPreview";
    o.dataDir = dir.string();
    app::GameHost host(o);
    std::string err;
    ASSERT_TRUE(host.boot(err)) << err;
    RenderSystem view(host.engine(), *renderer_);
    addArenaDrawers(view);
    view.setViewport({640, 360});
    host.engine().addSystem(&view);
    host.setRendering(true);
    for (int i = 0; i < 5; ++i) host.frame();
    render::Image img;
    ASSERT_TRUE(renderer_->readPixels(img));
    ASSERT_EQ(img.width, 640);
    // The preview camera looks across the ring: the mat fills the lower
    // middle, the stands the upper band.
    RegionStats mat = stats(img, 200, 270, 440, 340);
    RegionStats stands = stats(img, 0, 110, 640, 150);
    EXPECT_GT(mat.b, mat.r + 40) << "the canvas is blue";
    EXPECT_GT(mat.brightness, 2 * stands.brightness) << "the ring is lit, the crowd is not";
    EXPECT_GT(stands.colourful, 100) << "spectators' shirts show in the stands";
    host.engine().removeSystem(&view);
}

}  // namespace
}  // namespace rh
