/*
 * A renderer without a GPU is held to rules a real one needs: mesh ids are handed out and reused,
 * malformed meshes are refused, and a rendered frame yields statistics that can be compared with
 * known scene contents.
 */
#include <gtest/gtest.h>

#include "content/ArenaShowcase.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/NullRenderer.h"

namespace rh::render {
namespace {

MeshData cube(bool skinned) {
    MeshData m;
    MeshBuilder mb(m, skinned);
    if (skinned) mb.setSkin(Skin::rigid(2));
    mb.box({0, 0, 0}, {0.5f, 0.5f, 0.5f});
    return m;
}

TEST(NullRendererTest, HandsOutAndRecyclesIds) {
    NullRenderer r;
    const MeshId a = r.createMesh(cube(false)), b = r.createMesh(cube(true));
    EXPECT_NE(a, kNoMesh);
    EXPECT_NE(a, b);
    r.destroyMesh(a);
    EXPECT_FALSE(r.hasMesh(a));
    EXPECT_TRUE(r.hasMesh(b));
    // A freed id comes back for the next mesh, so a caller that keeps a stale id would refer to
    // the wrong one.
    EXPECT_EQ(r.createMesh(cube(false)), a);
    EXPECT_FALSE(r.readPixels(*std::make_unique<Image>()));
}

TEST(NullRendererTest, RefusesMeshesTheGpuCouldNotDraw) {
    NullRenderer r;
    MeshData badBone = cube(true);
    // Valid bone indices end at kMaxBones - 1, so this is the first one out of range.
    badBone.boneIndices[3].x = std::uint8_t(kMaxBones);
    MeshData shortNormals = cube(false);
    shortNormals.normals.pop_back();
    MeshData ragged = cube(false);
    // Dropping one index leaves a count that is not a multiple of three.
    ragged.indices.pop_back();
    for (const MeshData* m : {&badBone, &shortNormals, &ragged}) EXPECT_EQ(r.createMesh(*m), kNoMesh);
}

// With no GL at all the headless runner still sees what a frame would draw.
TEST(NullRendererTest, CountsTheShowcaseFrame) {
    NullRenderer r;
    ArenaShowcase showcase;
    ASSERT_TRUE(showcase.create(r));
    FrameView view;
    DrawList list;
    showcase.buildFrame(0.5f, view, list);
    r.render(view, list);
    EXPECT_EQ(r.stats().skippedItems, 0);
    EXPECT_EQ(r.stats().instances, 6 + 4 + 2 + 100);
    EXPECT_GT(r.stats().triangles, 100000);
    EXPECT_EQ(showcase.spectatorCount(), 100);
    // The crowd's bone palettes: per variant, one row per seated pose; one row per fighter.
    EXPECT_EQ(r.lastFrame().paletteRows(), 2 + 8 * 4);
    showcase.destroy(r);
}

}  // namespace
}  // namespace rh::render
