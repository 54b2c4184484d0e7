/*
 * Hand-built draw lists go through a packer on the CPU, and the tests read back the arrays it
 * fills: draws, their instances, bone palettes and a count of skipped entries. No graphics context
 * is involved, so the grouping and indexing rules can be checked exactly. Later tests cover the
 * per-frame uniforms and the camera and shadow matrices, which are checked by projecting known
 * world points and seeing where they land.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/FramePacker.h"

namespace rh::render {
namespace {

// GoogleTest builds a new fixture for each test, so the list and output start fresh and tests can
// append without clearing. The kind table is indexed by mesh id, with slot 0 marked missing.
class FramePackerTest : public ::testing::Test {
protected:
    // Mesh 1 and 2 static, 3 skinned, 4 destroyed.
    std::vector<MeshKind> kinds{MeshKind::Missing, MeshKind::Static, MeshKind::Static, MeshKind::Skinned,
                                MeshKind::Missing};
    FramePacker packer;
    PackedFrame out;
    FrameView view;
    DrawList list;

    // The x translation doubles as a label: it ends up in column 3, so a test can tell which input
    // a packed matrix came from by reading [3].x.
    static glm::mat4 at(float x) { return glm::translate(glm::mat4(1.0f), glm::vec3(x, 0, 0)); }
    DrawItem item(MeshId mesh, float x) {
        DrawItem it;
        it.mesh = mesh;
        it.model = at(x);
        return it;
    }
};

TEST_F(FramePackerTest, ItemsSharingAMeshBecomeOneInstancedDraw) {
    // The two meshes arrive interleaved. Packing must gather mesh 1 into instances 0 and 1 and
    // mesh 2 into 2 to 4, which is why the second draw starts at instance 2.
    list.items = {item(2, 0), item(1, 1), item(2, 2), item(1, 3), item(2, 4)};
    packer.pack(view, list, kinds, out);
    ASSERT_EQ(out.draws.size(), 2u);
    EXPECT_EQ(out.draws[0].mesh, 1u);
    EXPECT_EQ(out.draws[0].instanceCount, 2u);
    EXPECT_EQ(out.draws[1].mesh, 2u);
    EXPECT_EQ(out.draws[1].instanceCount, 3u);
    EXPECT_EQ(out.draws[1].firstInstance, 2u);
    // Within a draw the items keep their order.
    EXPECT_FLOAT_EQ(out.instances[2].model[3].x, 0.0f);
    EXPECT_FLOAT_EQ(out.instances[3].model[3].x, 2.0f);
    EXPECT_FLOAT_EQ(out.instances[4].model[3].x, 4.0f);
}

TEST_F(FramePackerTest, ShadowCastersAndNonCastersAreSeparateDraws) {
    list.items = {item(1, 0), item(1, 1)};
    list.items[1].castShadow = false;
    packer.pack(view, list, kinds, out);
    ASSERT_EQ(out.draws.size(), 2u);
    // Both orders of the two draws are accepted; the point is that one draw carries one shadow
    // flag.
    EXPECT_NE(out.draws[0].castShadow, out.draws[1].castShadow);
}

TEST_F(FramePackerTest, EachSkinnedItemGetsItsOwnPaletteRow) {
    // Every bone of the first skeleton sits at x = 1 and of the second at x = 2, so a palette
    // entry reveals its owner. The items keep raw pointers, so both vectors must outlive the pack
    // call.
    std::vector<glm::mat4> a(19, at(1)), b(19, at(2));
    for (auto* bones : {&a, &b}) {
        DrawItem it = item(3, 0);
        it.bones = bones->data();
        it.boneCount = int(bones->size());
        list.items.push_back(it);
    }
    packer.pack(view, list, kinds, out);
    // Different poses do not split the draw, because each instance names its palette row in
    // extra.x.
    ASSERT_EQ(out.draws.size(), 1u);
    EXPECT_TRUE(out.draws[0].skinned);
    ASSERT_EQ(out.paletteRows(), 2);
    EXPECT_FLOAT_EQ(out.instances[0].extra.x, 0.0f);
    EXPECT_FLOAT_EQ(out.instances[1].extra.x, 1.0f);
    EXPECT_FLOAT_EQ(out.palettes[5][3].x, 1.0f);
    // Rows are kMaxBones matrices wide whatever the skeleton's size, so bone 5 of row 1 is at
    // kMaxBones + 5.
    EXPECT_FLOAT_EQ(out.palettes[kMaxBones + 5][3].x, 2.0f);
    // Bones past the skeleton's count are identity.
    EXPECT_EQ(out.palettes[20], glm::mat4(1.0f));
}

TEST_F(FramePackerTest, BatchInstancesPickTheirPalettes) {
    std::vector<glm::mat4> models{at(0), at(1), at(2)};
    std::vector<glm::mat4> palettes;
    // Bone b of palette p is placed at x = 10p + b, so one number identifies both.
    for (int p = 0; p < 2; ++p)
        for (int b = 0; b < 4; ++b) palettes.push_back(at(float(10 * p + b)));
    const std::vector<std::uint16_t> poseOf{1, 0, 7};  // out of range clamps to the last
    InstanceBatch batch;
    batch.mesh = 3;
    batch.models = models.data();
    batch.count = 3;
    batch.palettes = palettes.data();
    batch.paletteCount = 2;
    batch.bonesPerPalette = 4;
    batch.paletteOfInstance = poseOf.data();
    batch.emissive = 0.5f;
    // One skinned item first so the batch's rows do not start at zero.
    std::vector<glm::mat4> bones(4, glm::mat4(1.0f));
    DrawItem it = item(3, 0);
    it.bones = bones.data();
    it.boneCount = 4;
    list.items.push_back(it);
    list.batches.push_back(batch);
    packer.pack(view, list, kinds, out);

    ASSERT_EQ(out.draws.size(), 2u);
    EXPECT_EQ(out.draws[1].instanceCount, 3u);
    // Rows are counted per palette, not per instance: one for the single item plus two for the
    // batch, though the batch has three instances.
    EXPECT_EQ(out.paletteRows(), 3);
    // The batch's palettes occupy rows 1 and 2. Poses 1, 0 and 7 become rows 1 + 1 = 2, 1 + 0 = 1
    // and, after clamping 7 to 1, row 2 again.
    EXPECT_FLOAT_EQ(out.instances[1].extra.x, 2.0f);
    EXPECT_FLOAT_EQ(out.instances[2].extra.x, 1.0f);
    EXPECT_FLOAT_EQ(out.instances[3].extra.x, 2.0f);
    EXPECT_FLOAT_EQ(out.instances[3].extra.y, 0.5f);
    EXPECT_EQ(out.instances[1].tint, glm::vec4(1.0f));
    // The source has four bones per palette but the packed row is kMaxBones wide, so palette 1,
    // bone 3 (10 + 3 = 13) moves to row 2.
    EXPECT_FLOAT_EQ(out.palettes[2 * kMaxBones + 3][3].x, 13.0f);
}

TEST_F(FramePackerTest, DifferentTexturesOnOneMeshAreSeparateDraws) {
    list.items = {item(1, 0), item(1, 1), item(1, 2)};
    list.items[1].texture.texture = 5;
    list.items[1].texture.u = glm::vec4(2, 0, 0, 0.25f);
    packer.pack(view, list, kinds, out);
    ASSERT_EQ(out.draws.size(), 2u);
    EXPECT_EQ(out.draws[0].texture, kNoTexture);
    EXPECT_EQ(out.draws[0].instanceCount, 2u);
    EXPECT_EQ(out.draws[1].texture, 5u);
    // The untextured items 0 and 2 join across the textured one and take the first two instances,
    // pushing the textured item to index 2.
    EXPECT_EQ(out.instances[2].texU, glm::vec4(2, 0, 0, 0.25f));
}

TEST_F(FramePackerTest, SkipsWhatCannotBeDrawn) {
    DrawItem skinnedWithoutBones = item(3, 0);
    InstanceBatch emptyBatch;
    emptyBatch.mesh = 1;
    list.items = {item(4, 0), item(99, 0), skinnedWithoutBones, item(1, 0)};
    list.batches = {emptyBatch};
    packer.pack(view, list, kinds, out);
    // One skip each for a destroyed mesh, an id beyond the kind table, a skinned item with no
    // bones and a batch with no instances.
    EXPECT_EQ(out.skippedItems, 4);
    ASSERT_EQ(out.draws.size(), 1u);
    EXPECT_EQ(out.draws[0].mesh, 1u);
}

TEST_F(FramePackerTest, UniformsCarryLightsAndClampSpotCount) {
    view.spotCount = 9;
    view.spots[2].intensity = 3.0f;
    view.spots[2].color = glm::vec3(1, 0.5f, 0);
    view.key.direction = glm::vec3(0, -2, 0);
    view.exposure = 1.5f;
    const FrameUniforms u = makeFrameUniforms(view);
    EXPECT_FLOAT_EQ(u.counts.x, float(kMaxSpotLights));
    // Colour is multiplied by intensity before upload: 0.5 × 3 = 1.5.
    EXPECT_FLOAT_EQ(u.spotColor[2].g, 1.5f);
    // The uniform points towards the light and has unit length, so (0, -2, 0) becomes (0, 1, 0).
    EXPECT_NEAR(u.keyToLight.y, 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(u.cameraPos.w, 1.5f);
    EXPECT_LT(u.spotDir[0].w, u.spotColor[0].w);  // cos(outer) < cos(inner)
}

TEST(CameraTest, LookRotationPointsForwardAlongPlusZ) {
    const glm::vec3 eye(1, 2, 3), target(-4, 0, 8);
    const glm::quat q = lookRotation(eye, target);
    EXPECT_LT(glm::distance(q * glm::vec3(0, 0, 1), glm::normalize(target - eye)), 1e-5f);
    // A camera rolled upside down would still pass the forward check, so the up axis is tested
    // separately.
    EXPECT_GT((q * glm::vec3(0, 1, 0)).y, 0.0f);
}

TEST(CameraTest, ViewPutsTheTargetAheadAndTheCameraRightOnScreenRight) {
    CameraView c;
    c.position = glm::vec3(0, 1, -5);
    c.rotation = lookRotation(c.position, glm::vec3(0, 1, 0));
    const glm::mat4 vp = projectionMatrix(c, 16.0f / 9.0f) * viewMatrix(c);
    glm::vec4 centre = vp * glm::vec4(0, 1, 0, 1);
    centre /= centre.w;
    EXPECT_NEAR(centre.x, 0.0f, 1e-5f);
    EXPECT_NEAR(centre.y, 0.0f, 1e-5f);
    // After the perspective divide, a visible point has a depth between -1 and 1 in GL's
    // convention.
    EXPECT_GT(centre.z, -1.0f);
    EXPECT_LT(centre.z, 1.0f);
    // Facing +Z with +Y up, world -X is on the viewer's right.
    glm::vec4 right = vp * glm::vec4(-1, 1, 0, 1);
    EXPECT_GT(right.x / right.w, 0.0f);
    glm::vec4 up = vp * glm::vec4(0, 2, 0, 1);
    EXPECT_GT(up.y / up.w, 0.0f);
}

TEST(ShadowCameraTest, CoversTheShadowSquare) {
    KeyLight key;
    key.direction = glm::vec3(0.2f, -1.0f, 0.3f);
    key.shadowExtent = 5.0f;
    const glm::mat4 m = keyLightViewProj(key);
    // The extent acts as a half-width: with 5, ground points at ±4.5 and a point 2 above the floor
    // must all fall inside the light's clip volume, or they would be missing from the shadow map.
    for (glm::vec3 p : {glm::vec3(4.5f, 0, 4.5f), glm::vec3(-4.5f, 0, -4.5f), glm::vec3(0, 2.0f, 0)}) {
        glm::vec4 c = m * glm::vec4(p, 1.0f);
        c /= c.w;
        EXPECT_LE(std::abs(c.x), 1.0f);
        EXPECT_LE(std::abs(c.y), 1.0f);
        EXPECT_LE(std::abs(c.z), 1.0f);
    }
}

}  // namespace
}  // namespace rh::render
