#pragma once
// What to draw this frame. Items and batches point at caller-owned arrays
// (bone matrices, instance transforms); those must stay alive until
// Renderer::render returns. A MeshRenderer component adds one DrawItem, a
// SkinnedMeshRenderer one with its skinning matrices, a crowd one batch.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace rh::render {

using MeshId = std::uint32_t;
inline constexpr MeshId kNoMesh = 0;
using TextureId = std::uint32_t;
inline constexpr TextureId kNoTexture = 0;

// An albedo texture laid over a mesh by planar projection of its
// object-space position p: uv = (dot(u.xyz, p) + u.w, dot(v.xyz, p) + v.w).
// Lets a flat mesh of a few triangles carry detailed artwork.
struct TextureProjection {
    TextureId texture = kNoTexture;  // none: plain vertex colours
    glm::vec4 u{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec4 v{0.0f, 0.0f, 1.0f, 0.0f};
};

// Skinned meshes may use bones 0 .. kMaxBones-1.
inline constexpr int kMaxBones = 32;

struct DrawItem {
    MeshId mesh = kNoMesh;
    glm::mat4 model{1.0f};  // rigid transform with uniform scale
    // Skinning matrices (model-space joint × inverse bind); required for
    // skinned meshes, ignored for static ones.
    const glm::mat4* bones = nullptr;
    int boneCount = 0;
    glm::vec4 tint{1.0f};   // multiplies the vertex colour
    float emissive = 0.0f;  // adds albedo × this, unlit (lamps, screens)
    // Skinned meshes: one bit per bone; when not 0, the tint and the
    // emissive light only the parts those bones move (a struck head).
    std::uint32_t tintBones = 0;
    bool castShadow = true;
    TextureProjection texture;  // multiplies the vertex colour
};

// Many copies of one mesh in one draw call. For skinned meshes each
// instance takes one of `paletteCount` bone palettes (of `bonesPerPalette`
// matrices each, laid out one after another).
struct InstanceBatch {
    MeshId mesh = kNoMesh;
    const glm::mat4* models = nullptr;  // `count` transforms
    const glm::vec4* tints = nullptr;   // `count` tints, or null for white
    int count = 0;
    const glm::mat4* palettes = nullptr;
    int paletteCount = 0;
    int bonesPerPalette = 0;
    // Palette of each instance, or null for instance i → palette i % paletteCount.
    const std::uint16_t* paletteOfInstance = nullptr;
    float emissive = 0.0f;
    bool castShadow = true;
    TextureProjection texture;
};

struct DrawList {
    std::vector<DrawItem> items;
    std::vector<InstanceBatch> batches;

    void clear() {
        items.clear();
        batches.clear();
    }
};

}  // namespace rh::render
