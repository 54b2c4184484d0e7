/*
 * Draws small known scenes into an offscreen GL context and reads the pixels back, so meshes, bone
 * palettes, tints, shadows and textures are judged by what appears in the image. The usual path is
 * createMesh, a DrawList of items or batches, render with a FrameView, readPixels, and then a look
 * at the pixel that toPixel computes for a world point. The GlTest cases share one renderer for
 * the whole suite, so a test destroys the meshes it has created. The GLSL ES case makes its own
 * context and renderer, while the PNG failure and shader text cases need no context.
 */
#include <epoxy/gl.h>

#include <cstdio>
#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>

#include "GlTestContext.h"
#include "platform/core/Log.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/gl/ShaderSource.h"

namespace rh::render {
namespace {

using test::GlTest;
using test::luminance;

// An unlit view straight down +Z at the origin: only emissive surfaces show.
FrameView darkView(glm::ivec2 size = {160, 90}) {
    FrameView v;
    v.viewport = size;
    v.camera.position = glm::vec3(0, 0, -6);
    // glm's quaternion constructor takes w first, so this is the identity rotation and the camera
    // looks along +Z.
    v.camera.rotation = glm::quat(1, 0, 0, 0);
    v.key.intensity = 0.0f;
    v.ambient.sky = v.ambient.ground = glm::vec3(0.0f);
    v.spotCount = 0;
    v.backgroundColor = glm::vec3(0.0f);
    v.fogDensity = 0.0f;
    return v;
}

// Projects a world point to the pixel where it should appear, using the renderer's own camera
// matrices. After the divide by w, x and y run from -1 to 1; y is then flipped because image rows
// count down from the top. The origin under darkView gives 0, 0 and so pixel 80, 45 of 160 by 90.
// The point must lie inside the view, or the result falls outside the image.
glm::ivec2 toPixel(const FrameView& v, glm::vec3 world) {
    const float aspect = float(v.viewport.x) / float(v.viewport.y);
    glm::vec4 c = projectionMatrix(v.camera, aspect) * viewMatrix(v.camera) * glm::vec4(world, 1.0f);
    c /= c.w;
    return {int((c.x * 0.5f + 0.5f) * float(v.viewport.x)), int((0.5f - c.y * 0.5f) * float(v.viewport.y))};
}

float lumAt(const Image& img, glm::ivec2 p) { return luminance(img.pixel(p.x, p.y)); }

// A small square facing the camera (-Z), every vertex on `bone`.
MeshData square(int bone, glm::vec3 color, float half = 0.4f) {
    MeshData m;
    // A negative bone builds a mesh without skin data; zero or more ties the whole square rigidly
    // to that bone.
    MeshBuilder mb(m, bone >= 0);
    if (bone >= 0) mb.setSkin(Skin::rigid(bone));
    mb.setColor(color);
    // The edge order decides the facing: the up edge crossed with the right edge points to -Z,
    // towards the camera of darkView. Swapping them would turn the square away.
    mb.grid({-half, -half, 0}, {0, 2 * half, 0}, {2 * half, 0, 0}, 1, 1);
    return m;
}

TEST_F(GlTest, RefusesMalformedMeshes) {
    MeshData m = square(-1, glm::vec3(1));
    // Index 99 lies far beyond the vertices of a single grid cell. Three indices are added so that
    // the count still makes whole triangles and only the range is wrong.
    m.indices.push_back(99);
    m.indices.push_back(0);
    m.indices.push_back(1);
    EXPECT_EQ(renderer().createMesh(m), kNoMesh);
    EXPECT_EQ(renderer().createMesh(MeshData{}), kNoMesh);
    MeshData bad = square(2, glm::vec3(1));
    // One weight fewer than there are vertices leaves the last vertex without any, so the mesh
    // must be refused.
    bad.boneWeights.pop_back();
    EXPECT_EQ(renderer().createMesh(bad), kNoMesh);
}

TEST_F(GlTest, EmptyFrameShowsTheBackdropColour) {
    FrameView v = darkView();
    v.backgroundColor = glm::vec3(0.2f, 0.0f, 0.0f);
    renderer().render(v, DrawList{});
    Image img;
    ASSERT_TRUE(renderer().readPixels(img));
    ASSERT_EQ(img.width, 160);
    ASSERT_EQ(img.height, 90);
    const std::uint8_t* p = img.pixel(80, 45);
    // 0.2 written straight to 8 bits would be 51, so passing 60 also requires the colour to be
    // brightened on its way to the image.
    EXPECT_GT(p[0], 60);
    EXPECT_EQ(p[1], 0);
    EXPECT_EQ(p[3], 255);
}

// A screenshot reads the frame whatever an earlier GL call left behind: a
// stale error is named in the log, not taken for the read's own.
TEST_F(GlTest, AStaleGlErrorDoesNotFailTheRead) {
    renderer().render(darkView(), DrawList{});
    glBindTexture(GL_TEXTURE_2D, 0xFFFFFFu);  // not a texture name: GL_INVALID_OPERATION
    Image img;
    // Capturing starts after the bad bind, so the single entry expected below comes from
    // readPixels.
    LogCapture log;
    EXPECT_TRUE(renderer().readPixels(img));
    EXPECT_EQ(img.width, 160);
    // The read must also have consumed the old error, or the next caller to check would blame its
    // own call.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].level, LogLevel::Warning);
    // 0x0502 is the value of GL_INVALID_OPERATION.
    EXPECT_NE(log.entries()[0].text.find("left error 0x0502"), std::string::npos) << log.entries()[0].text;
}

// Each instance of a skinned batch reads its own palette row; a wrong
// texture layout or row index would put both copies in one place.
TEST_F(GlTest, SkinnedInstancesFollowTheirOwnPalettes) {
    const MeshId id = renderer().createMesh(square(3, glm::vec3(0.8f)));
    ASSERT_NE(id, kNoMesh);
    // Two palettes of four matrices lie back to back: bone b of instance i is at i * 4 + b. The
    // square hangs on bone 3, so the instances read entries 3 and 7; the others stay identity.
    std::vector<glm::mat4> palettes(8, glm::mat4(1.0f));
    palettes[3] = glm::translate(glm::mat4(1.0f), glm::vec3(-1.5f, 0, 0));
    palettes[4 + 3] = glm::translate(glm::mat4(1.0f), glm::vec3(1.5f, 0.8f, 0));
    // Both models are identity, so only the palettes can move the two copies apart.
    const std::vector<glm::mat4> models(2, glm::mat4(1.0f));
    InstanceBatch b;
    b.mesh = id;
    b.models = models.data();
    b.count = 2;
    b.palettes = palettes.data();
    b.paletteCount = 2;
    b.bonesPerPalette = 4;
    b.emissive = 1.0f;
    DrawList list;
    list.batches.push_back(b);
    const FrameView v = darkView();
    renderer().render(v, list);
    Image img;
    ASSERT_TRUE(renderer().readPixels(img));
    EXPECT_GT(lumAt(img, toPixel(v, {-1.5f, 0, 0})), 0.4f);
    EXPECT_GT(lumAt(img, toPixel(v, {1.5f, 0.8f, 0})), 0.4f);
    // A copy drawn with an identity matrix would stay at the origin, so the centre has to be dark.
    EXPECT_LT(lumAt(img, toPixel(v, {0, 0, 0})), 0.05f);
    EXPECT_EQ(renderer().stats().instances, 2);
    EXPECT_EQ(renderer().stats().drawCalls, 1);
    renderer().destroyMesh(id);
}

TEST_F(GlTest, SingleItemsUseTheirBonesTintAndModel) {
    const MeshId id = renderer().createMesh(square(1, glm::vec3(1.0f)));
    std::vector<glm::mat4> bones(2, glm::mat4(1.0f));
    // Bone 0 stays identity, so reading the wrong bone would leave the square at y = 0 and the
    // sampled point dark.
    bones[1] = glm::translate(glm::mat4(1.0f), glm::vec3(0, 1.0f, 0));
    DrawItem it;
    it.mesh = id;
    it.model = glm::translate(glm::mat4(1.0f), glm::vec3(-1.0f, 0, 0));
    it.bones = bones.data();
    it.boneCount = 2;
    it.tint = glm::vec4(0, 1, 0, 1);
    it.emissive = 1.0f;
    DrawList list;
    list.items.push_back(it);
    const FrameView v = darkView();
    renderer().render(v, list);
    Image img;
    ASSERT_TRUE(renderer().readPixels(img));
    // The model moves the square 1 to the left and its bone moves it 1 up, so it is found at -1, 1
    // only when both are applied.
    const glm::ivec2 p = toPixel(v, {-1.0f, 1.0f, 0});
    const std::uint8_t* px = img.pixel(p.x, p.y);
    EXPECT_GT(px[1], 100);
    // The mesh is white, so missing red shows that the green tint multiplies the vertex colour.
    EXPECT_LT(px[0], 10);
    EXPECT_LT(lumAt(img, toPixel(v, {-1.0f, -0.6f, 0})), 0.05f);
    renderer().destroyMesh(id);
}

// A struck part lights alone: the tint and the emissive reach only the
// vertices the chosen bones move; with no bones chosen, the whole mesh.
TEST_F(GlTest, TintBonesLightOnlyTheirPart) {
    MeshData m;
    MeshBuilder mb(m, true);
    mb.setColor(glm::vec3(1.0f));
    mb.setSkin(Skin::rigid(1));
    mb.grid({-1.4f, -0.4f, 0}, {0, 0.8f, 0}, {0.8f, 0, 0}, 1, 1);
    mb.setSkin(Skin::rigid(4));
    mb.grid({0.6f, -0.4f, 0}, {0, 0.8f, 0}, {0.8f, 0, 0}, 1, 1);
    const MeshId id = renderer().createMesh(m);
    ASSERT_NE(id, kNoMesh);
    // Identity bones leave both parts where they were built, the left one on bone 1 and the right
    // one on bone 4.
    const std::vector<glm::mat4> bones(5, glm::mat4(1.0f));
    struct Case {
        // Bit b selects bone b, so 1u << 4 lights the right part alone. Zero selects the whole
        // mesh.
        std::uint32_t tintBones;
        bool left, right;
    };
    // The last case picks bone 2, which moves no vertex: nothing may light up, unlike the zero
    // mask before it.
    const Case cases[] = {
        {1u << 4, false, true}, {1u << 1, true, false}, {0u, true, true}, {1u << 2, false, false}};
    const FrameView v = darkView();
    for (const Case& k : cases) {
        DrawItem it;
        it.mesh = id;
        it.bones = bones.data();
        it.boneCount = 5;
        it.emissive = 1.0f;
        it.tintBones = k.tintBones;
        DrawList list;
        list.items.push_back(it);
        renderer().render(v, list);
        Image img;
        ASSERT_TRUE(renderer().readPixels(img));
        EXPECT_EQ(lumAt(img, toPixel(v, {-1.0f, 0, 0})) > 0.4f, k.left) << "bones " << k.tintBones;
        EXPECT_EQ(lumAt(img, toPixel(v, {1.0f, 0, 0})) > 0.4f, k.right) << "bones " << k.tintBones;
    }
    renderer().destroyMesh(id);
}

TEST_F(GlTest, DestroyedMeshesAreSkippedNotDrawn) {
    const MeshId id = renderer().createMesh(square(-1, glm::vec3(1.0f)));
    renderer().destroyMesh(id);
    EXPECT_FALSE(renderer().hasMesh(id));
    DrawItem it;
    it.mesh = id;
    it.emissive = 1.0f;
    DrawList list;
    list.items.push_back(it);
    const FrameView v = darkView();
    renderer().render(v, list);
    // A stale id in the draw list is counted as skipped and does not stop the frame.
    EXPECT_EQ(renderer().stats().skippedItems, 1);
    Image img;
    ASSERT_TRUE(renderer().readPixels(img));
    EXPECT_LT(lumAt(img, toPixel(v, {0, 0, 0})), 0.05f);
    // The freed id is handed out again.
    const MeshId again = renderer().createMesh(square(-1, glm::vec3(1.0f)));
    // Because ids are reused, one kept after destroyMesh may later name a different mesh; drop it
    // when the mesh is destroyed.
    EXPECT_EQ(again, id);
    renderer().destroyMesh(again);
}

// The key light's shadow map darkens the floor under a floating block.
TEST_F(GlTest, KeyLightCastsShadows) {
    MeshData floor, block;
    {
        MeshBuilder mb(floor, false);
        mb.setColor(glm::vec3(0.6f));
        // Crossing the z edge with the x edge gives +Y, so the floor faces up towards the light.
        mb.grid({-4, 0, -4}, {0, 0, 8}, {8, 0, 0}, 4, 4);
        MeshBuilder bb(block, false);
        bb.setColor(glm::vec3(0.6f));
        bb.box({0, 2.0f, 0}, {0.6f, 0.2f, 0.6f});
    }
    const MeshId f = renderer().createMesh(floor), b = renderer().createMesh(block);
    FrameView v = darkView({200, 120});
    // The camera stays lower than the block, so the block does not hide the floor beneath it.
    v.camera.position = glm::vec3(0, 0.8f, -4.5f);
    v.camera.rotation = lookRotation(v.camera.position, glm::vec3(0, 0, 0.5f));
    v.key.intensity = 2.0f;
    // With the light straight down, the shadow lands around the origin, while the floor at x = 1.6
    // stays clear of it.
    v.key.direction = glm::vec3(0, -1, 0);
    v.key.shadowExtent = 4.0f;
    DrawList list;
    list.items.resize(2);
    list.items[0].mesh = f;
    list.items[1].mesh = b;
    // The second pass changes only castShadows. Equal brightness there proves that the dark patch
    // in the first pass is the shadow and not uneven lighting.
    for (bool shadows : {true, false}) {
        v.key.castShadows = shadows;
        renderer().render(v, list);
        Image img;
        ASSERT_TRUE(renderer().readPixels(img));
        const float under = lumAt(img, toPixel(v, {0, 0, 0})), beside = lumAt(img, toPixel(v, {1.6f, 0, 0}));
        EXPECT_GT(beside, 0.3f);
        if (shadows) {
            // The ambient light is black, so shadowed floor gets next to nothing: with 0.5 beside
            // the block, under it must be below 0.15.
            EXPECT_LT(under, beside * 0.3f);
        } else {
            EXPECT_NEAR(under, beside, 0.05f);
        }
    }
    renderer().destroyMesh(f);
    renderer().destroyMesh(b);
}

// A 2×2 texture projected onto a square: each quarter shows its texel, so
// rows are not flipped and u and v are not swapped.
TEST_F(GlTest, ProjectedTexturesLandWhereTheProjectionPutsThem) {
    Image tex;
    tex.width = tex.height = 2;
    tex.rgba = {255, 0, 0,   255, 0,   255, 0,   255,   // row 0: red, green
                0,   0, 255, 255, 255, 255, 255, 255};  // row 1: blue, white
    const TextureId t = renderer().createTexture(tex);
    ASSERT_NE(t, kNoTexture);
    const MeshId id = renderer().createMesh(square(-1, glm::vec3(1.0f), 1.0f));
    DrawItem it;
    it.mesh = id;
    it.emissive = 1.0f;
    // u grows with x, v with y, over the square's -1..1.
    it.texture = {t, glm::vec4(0.5f, 0, 0, 0.5f), glm::vec4(0, 0.5f, 0, 0.5f)};
    DrawList list;
    list.items.push_back(it);
    const FrameView v = darkView({200, 120});
    renderer().render(v, list);
    Image img;
    ASSERT_TRUE(renderer().readPixels(img));
    auto at = [&](float x, float y) {
        const glm::ivec2 p = toPixel(v, {x, y, 0});
        const std::uint8_t* c = img.pixel(p.x, p.y);
        return glm::ivec3(c[0], c[1], c[2]);
    };
    // The projection gives u = 0.5x + 0.5 and v = 0.5y + 0.5. At -0.5 that is 0.25, the centre of
    // the first of two texels, and at 0.5 it is 0.75, the centre of the second. Row 0 therefore
    // lands on the lower half of the square.
    const glm::ivec3 red = at(-0.5f, -0.5f), green = at(0.5f, -0.5f), blue = at(-0.5f, 0.5f),
                     white = at(0.5f, 0.5f);
    // Sampling a pixel or so off the texel centres blends in a little of the neighbours.
    EXPECT_GT(red.r, 150);
    EXPECT_LT(red.g, 80);
    EXPECT_GT(green.g, 150);
    EXPECT_LT(green.r, 80);
    EXPECT_GT(blue.b, 150);
    EXPECT_LT(blue.r, 80);
    EXPECT_GT(std::min({white.r, white.g, white.b}), 150);
    renderer().destroyMesh(id);
    renderer().destroyTexture(t);
    // An image without pixels gets no texture, just as an empty mesh gets no id.
    EXPECT_EQ(renderer().createTexture(Image{}), kNoTexture);
}

TEST_F(GlTest, ScreenshotRoundTripsThroughPng) {
    // Width and height differ so that swapping them in the writer or the reader would be caught.
    FrameView v = darkView({64, 32});
    v.backgroundColor = glm::vec3(0.0f, 0.3f, 0.1f);
    renderer().render(v, DrawList{});
    Image img;
    ASSERT_TRUE(renderer().readPixels(img));
    const std::string path = (std::filesystem::temp_directory_path() / "rh_render_roundtrip.png").string();
    ASSERT_TRUE(writePng(path, img));
    Image back;
    ASSERT_TRUE(readPng(path, back));
    EXPECT_EQ(back.width, 64);
    EXPECT_EQ(back.height, 32);
    // PNG is lossless, so the bytes must match exactly, alpha included.
    EXPECT_EQ(back.rgba, img.rgba);
    std::remove(path.c_str());
}

TEST(ImageTest, WritingToAMissingFolderFailsCleanly) {
    Image img;
    img.width = img.height = 2;
    // 2 by 2 pixels of 4 bytes make 16, so the image itself is valid and only the folder can cause
    // the failure.
    img.rgba.assign(16, 255);
    EXPECT_FALSE(writePng("/nonexistent-folder/x.png", img));
    Image empty;
    // Here the image is at fault: one without pixels is refused.
    EXPECT_FALSE(writePng("/tmp/rh_empty.png", empty));
}

// The same shader bodies must compile under the GLSL ES 3.00 header, as on
// Android; Mesa offers ES 3 contexts, so the check runs here too.
TEST(ShaderDialectTest, CompilesAsGlslEs300) {
    std::string error;
    auto ctx = OffscreenContext::create(GlApi::Es30, &error);
    if (!ctx) GTEST_SKIP() << "no OpenGL ES 3.0 context: " << error;
    RendererConfig config;
    // The renderer must be told which dialect the context speaks; its shader header is chosen by
    // this value.
    config.api = GlApi::Es30;
    auto r = Renderer::create(config, &error);
    ASSERT_TRUE(r) << error;
    // Bone 0 makes the mesh skinned, so the skinned shader has to work under ES as well as
    // compile.
    const MeshId id = r->createMesh(square(0, glm::vec3(1.0f)));
    std::vector<glm::mat4> bones(1, glm::mat4(1.0f));
    DrawItem it;
    it.mesh = id;
    it.bones = bones.data();
    it.boneCount = 1;
    it.emissive = 1.0f;
    DrawList list;
    list.items.push_back(it);
    const FrameView v = darkView();
    r->render(v, list);
    Image img;
    ASSERT_TRUE(r->readPixels(img));
    EXPECT_GT(lumAt(img, toPixel(v, {0, 0, 0})), 0.4f);
}

TEST(ShaderDialectTest, HeadersDifferOnlyInVersionAndPrecision) {
    for (ShaderPass pass : {ShaderPass::Main, ShaderPass::Shadow})
        for (bool skinned : {false, true}) {
            const ShaderPair gl = shaderSources(GlApi::Desktop33, pass, skinned);
            const ShaderPair es = shaderSources(GlApi::Es30, pass, skinned);
            // Searching backwards from position 0 can only match at the very start, so this is a
            // starts-with check. The version directive has to open the source.
            EXPECT_EQ(gl.vertex.rfind("#version 330 core\n", 0), 0u);
            EXPECT_EQ(es.vertex.rfind("#version 300 es\n", 0), 0u);
            // Cutting each header off by its own length leaves the bodies, which must be identical
            // for both dialects.
            const std::string glBody = gl.vertex.substr(shaderHeader(GlApi::Desktop33).size());
            const std::string esBody = es.vertex.substr(shaderHeader(GlApi::Es30).size());
            EXPECT_EQ(glBody, esBody);
        }
}

}  // namespace
}  // namespace rh::render
