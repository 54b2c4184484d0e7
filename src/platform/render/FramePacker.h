#pragma once
// The CPU half of a frame: turns a FrameView and a DrawList into the flat
// arrays the GPU reads (per-frame uniform block, per-instance records, bone
// palettes) and a short list of instanced draw calls. Items that share a
// mesh are merged into one call; skinned ones each get their own palette
// row. Needs no GL context, so tests and benchmarks can run it directly.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/MeshData.h"
#include "platform/render/DrawList.h"
#include "platform/render/FrameView.h"

namespace rh::render {

enum class MeshKind : std::uint8_t { Missing, Static, Skinned };

// Mirrors the std140 "Frame" uniform block of the shaders.
struct FrameUniforms {
    glm::mat4 viewProj;
    glm::mat4 lightViewProj;
    glm::vec4 cameraPos;   // xyz, w = exposure
    glm::vec4 keyToLight;  // xyz = unit vector towards the light, w = 1 with shadows
    glm::vec4 keyColor;    // rgb × intensity, w = cover radius (0: everywhere)
    glm::vec4 keyCenter;   // xyz = shadow centre, w = shadow map texel size in metres
    glm::vec4 skyColor;
    glm::vec4 groundColor;
    glm::vec4 fogColor;                   // rgb, w = density
    glm::vec4 spotPos[kMaxSpotLights];    // xyz, w = range
    glm::vec4 spotDir[kMaxSpotLights];    // xyz, w = cos of outer angle
    glm::vec4 spotColor[kMaxSpotLights];  // rgb × intensity, w = cos of inner angle
    glm::vec4 counts;                     // x = spot count
};

// One per drawn copy of a mesh; vertex attributes 5..12 with divisor 1.
struct InstanceRecord {
    glm::mat4 model;
    glm::vec4 tint;
    glm::vec4 extra;  // x = bone palette row, y = emissive, z = tinted bones (bits; 0 all)
    glm::vec4 texU;   // texture projection (see TextureProjection)
    glm::vec4 texV;
};

struct PackedDraw {
    MeshId mesh = kNoMesh;
    TextureId texture = kNoTexture;
    bool skinned = false;
    bool castShadow = true;
    std::uint32_t firstInstance = 0;
    std::uint32_t instanceCount = 0;
};

struct PackedFrame {
    FrameUniforms uniforms{};
    std::vector<InstanceRecord> instances;
    std::vector<PackedDraw> draws;
    // Rows of kMaxBones matrices each; row r is palette r.
    std::vector<glm::mat4> palettes;
    int paletteRows() const { return int(palettes.size() / kMaxBones); }
    int skippedItems = 0;  // items naming a missing mesh or lacking bones
};

inline constexpr int kShadowMapSize = 2048;

// Shadow camera for the key light: orthographic over its shadow square.
glm::mat4 keyLightViewProj(const KeyLight& key);

class FramePacker {
public:
    // kinds[id] tells whether mesh `id` exists and is skinned.
    void pack(const FrameView& view, const DrawList& list, const std::vector<MeshKind>& kinds,
              PackedFrame& out);

private:
    std::vector<std::uint32_t> order_;  // scratch, kept to avoid reallocating
};

FrameUniforms makeFrameUniforms(const FrameView& view);

// Whether a mesh can be uploaded: triangles, matching attribute arrays,
// indices in range, bone indices below kMaxBones. Logs the reason if not.
bool meshLooksValid(const MeshData& mesh);

}  // namespace rh::render
