#include <map>

#include "content/ArenaLayout.h"
#include "content/ArenaLighting.h"
#include "content/ArenaShowcase.h"
#include "content/MatArtwork.h"
#include "gl/GlTestContext.h"
#include "platform/render/NullRenderer.h"

namespace rh::render {
namespace {

using test::luminance;
using test::saturation;

constexpr glm::ivec2 kSize{480, 270};

struct Region {
    float meanLuminance = 0.0f;
    float colourful = 0.0f;  // fraction of clearly coloured, visible pixels
    float matLike = 0.0f;    // fraction of pixels coloured like the canvas
    int pixels = 0;
};

Region measure(const Image& img, glm::ivec2 lo, glm::ivec2 hi) {
    Region r;
    lo = glm::clamp(lo, glm::ivec2(0), glm::ivec2(img.width - 1, img.height - 1));
    hi = glm::clamp(hi, glm::ivec2(0), glm::ivec2(img.width - 1, img.height - 1));
    int colourful = 0, mat = 0;
    for (int y = lo.y; y <= hi.y; ++y)
        for (int x = lo.x; x <= hi.x; ++x) {
            const std::uint8_t* p = img.pixel(x, y);
            r.meanLuminance += luminance(p);
            if (saturation(p) > 0.4f && std::max({p[0], p[1], p[2]}) > 30) ++colourful;
            if (p[2] > p[0] + 40 && p[2] > p[1] + 20) ++mat;
            ++r.pixels;
        }
    if (r.pixels > 0) {
        r.meanLuminance /= float(r.pixels);
        r.colourful = float(colourful) / float(r.pixels);
        r.matLike = float(mat) / float(r.pixels);
    }
    return r;
}

glm::ivec2 project(const FrameView& v, glm::vec3 world) {
    glm::vec4 c = projectionMatrix(v.camera, float(v.viewport.x) / float(v.viewport.y)) *
                  viewMatrix(v.camera) * glm::vec4(world, 1.0f);
    c /= c.w;
    return {int((c.x * 0.5f + 0.5f) * float(v.viewport.x)), int((0.5f - c.y * 0.5f) * float(v.viewport.y))};
}

class ArenaRenderTest : public test::GlTest {
protected:
    // Renders the showcase from the broadcast camera with `spectators`
    // seated; remembers where the 100-spectator crowd sits.
    Image renderArena(int spectators, FrameView& view) {
        ArenaShowcase showcase;
        ShowcaseOptions o;
        o.spectators = spectators;
        EXPECT_TRUE(showcase.create(renderer(), o));
        DrawList list;
        view.viewport = kSize;
        showcase.buildFrame(0.0f, view, list);
        view.camera = broadcastCamera();
        renderer().render(view, list);
        Image img;
        EXPECT_TRUE(renderer().readPixels(img));
        if (spectators > 0) seated_ = showcase.spectatorPositions();
        showcase.destroy(renderer());
        return img;
    }

    // Around the seated spectators' heads and shoulders, above the posts'
    // tops so neither fighters nor ropes fall inside.
    Region crowd(const Image& img, const FrameView& v) const {
        glm::ivec2 lo(img.width, img.height), hi(0);
        for (const glm::vec3& p : seated_) {
            const glm::ivec2 q = project(v, p + glm::vec3(0, 1.0f, 0));
            lo = glm::min(lo, q);
            hi = glm::max(hi, q);
        }
        const int postTop = project(v, {arena::kPostOffset, arena::kPostTop + 0.15f, 0}).y;
        return measure(img, lo, {hi.x, std::min(hi.y, postTop)});
    }

    std::vector<glm::vec3> seated_;
};

// Canvas between the emblem and the ropes, on the far half where no fighter
// or near rope stands in front of it.
Region canvas(const Image& img, const FrameView& v) {
    const glm::ivec2 a = project(v, {1.7f, 0, -2.2f}), b = project(v, {2.5f, 0, -1.6f});
    return measure(img, glm::min(a, b), glm::max(a, b));
}

TEST_F(ArenaRenderTest, RingIsBrightCanvasAndTheCrowdDarkAndColourful) {
    FrameView view;
    const Image img = renderArena(100, view);
    const Region ring = canvas(img, view);
    const Region stands = crowd(img, view);
    ASSERT_GT(ring.pixels, 50);
    ASSERT_GT(stands.pixels, 2000);
    EXPECT_GT(ring.matLike, 0.9f) << "ring region is not the canvas colour";
    EXPECT_GT(ring.meanLuminance, 0.25f) << "ring is not lit";
    EXPECT_LT(stands.meanLuminance, ring.meanLuminance * 0.5f) << "crowd is not darker than the ring";
    EXPECT_GT(stands.colourful, 0.03f) << "no spectator colours in the stands";
}

// The same region without anyone seated: the colour really is the crowd.
TEST_F(ArenaRenderTest, EmptyStandsHaveNoSpectatorColours) {
    FrameView view;
    const Image withCrowd = renderArena(100, view);
    const Image without = renderArena(0, view);
    const Region full = crowd(withCrowd, view);
    const Region empty = crowd(without, view);
    EXPECT_LT(empty.colourful, 0.01f);
    EXPECT_GT(full.colourful, empty.colourful + 0.03f);
    EXPECT_LT(empty.meanLuminance, full.meanLuminance);
}

TEST_F(ArenaRenderTest, DrawsTheWholeSceneInAFewInstancedCalls) {
    FrameView view;
    renderArena(100, view);
    const RenderStats s = renderer().stats();
    // The GL renderer and the null one pack frames identically.
    NullRenderer null;
    ArenaShowcase showcase;
    ASSERT_TRUE(showcase.create(null));
    DrawList list;
    showcase.buildFrame(0.0f, view, list);
    null.render(view, list);
    EXPECT_EQ(null.stats().drawCalls, s.drawCalls);
    EXPECT_EQ(null.stats().triangles, s.triangles);
    EXPECT_EQ(s.skippedItems, 0);
    EXPECT_EQ(s.instances, 6 + 4 + 2 + 100);  // arena parts, skirt panels, fighters, crowd
    EXPECT_LE(s.drawCalls, 20);
    EXPECT_GE(s.paletteRows, 2 + 1);
}

}  // namespace
}  // namespace rh::render
