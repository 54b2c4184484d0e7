/*
 * Flattens a camera view and a draw list into plain arrays: one uniform block, instances, bone
 * palettes and draw calls. pack() rebuilds the uniforms, sorts the single items so that equal ones
 * share a draw, then appends each batch as a draw of its own. A draw covers a contiguous range of
 * instances, and a skinned instance carries the row number of its palette, so instances and rows
 * must be appended in step with the draws that use them. meshLooksValid() is a separate check on
 * mesh data and logs why it refuses.
 */
#include "platform/render/FramePacker.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Log.h"

namespace rh::render {

// The box is a square of side 2e around shadowCenter. The eye sits 4e back and the far plane is at
// 6e, so depth reaches 2e past the centre: with e = 10 the eye is 40 away and the box ends 20
// beyond. The direction must not be zero, as it is normalized.
glm::mat4 keyLightViewProj(const KeyLight& key) {
    const glm::vec3 dir = glm::normalize(key.direction);
    const float e = key.shadowExtent;
    const float back = 4.0f * e;  // far enough to catch everything above the square
    const glm::vec3 eye = key.shadowCenter - dir * back;
    // Up along world +Z keeps the shadow square aligned with the ring's
    // sides for a light from above; a light along Z takes +Y instead.
    const glm::vec3 up = std::abs(dir.z) > 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
    const glm::mat4 view = glm::lookAt(eye, key.shadowCenter, up);
    return glm::ortho(-e, e, -e, e, 0.1f, back + 2.0f * e) * view;
}

// Normals and colours may be left out, but when present they need one entry per vertex. The first
// problem found is logged and ends the check.
bool meshLooksValid(const MeshData& mesh) {
    const std::size_t n = mesh.vertexCount();
    auto refuse = [](const char* why) {
        logError(std::string("renderer: refusing mesh: ") + why);
        return false;
    };
    if (n == 0 || mesh.indices.empty() || mesh.indices.size() % 3 != 0) return refuse("no triangles");
    if ((!mesh.normals.empty() && mesh.normals.size() != n) ||
        (!mesh.colors.empty() && mesh.colors.size() != n))
        return refuse("attribute arrays of different lengths");
    if (mesh.skinned() && (mesh.boneIndices.size() != n || mesh.boneWeights.size() != n))
        return refuse("bone arrays of different lengths");
    for (std::uint32_t i : mesh.indices)
        if (i >= n) return refuse("index out of range");
    // A palette row holds kMaxBones matrices, so a larger index would reach into the next
    // instance's row. Every index is checked, even one whose weight is zero.
    for (const glm::u8vec4& b : mesh.boneIndices)
        if (glm::any(glm::greaterThanEqual(b, glm::u8vec4(kMaxBones)))) return refuse("bone index too large");
    return true;
}

FrameUniforms makeFrameUniforms(const FrameView& v) {
    FrameUniforms u{};
    // A viewport of zero height would divide by zero, so it gets a square aspect.
    const float aspect = v.viewport.y > 0 ? float(v.viewport.x) / float(v.viewport.y) : 1.0f;
    u.viewProj = projectionMatrix(v.camera, aspect) * viewMatrix(v.camera);
    u.lightViewProj = keyLightViewProj(v.key);
    // From here on, the w components carry scalars that go with the vector, such as the exposure
    // here.
    u.cameraPos = glm::vec4(v.camera.position, v.exposure);
    u.keyToLight = glm::vec4(-glm::normalize(v.key.direction), v.key.castShadows ? 1.0f : 0.0f);
    u.keyColor = glm::vec4(v.key.color * v.key.intensity, v.key.coverRadius);
    // The w value is the width of one shadow map texel in world units: the square's side divided
    // by the map size.
    u.keyCenter = glm::vec4(v.key.shadowCenter, 2.0f * v.key.shadowExtent / float(kShadowMapSize));
    u.skyColor = glm::vec4(v.ambient.sky, 0.0f);
    u.groundColor = glm::vec4(v.ambient.ground, 0.0f);
    u.fogColor = glm::vec4(v.backgroundColor, v.fogDensity);
    // The clamp keeps a bad count from running past the arrays. Slots beyond it stay zero from the
    // initialization of u.
    const int spots = std::clamp(v.spotCount, 0, kMaxSpotLights);
    for (int i = 0; i < spots; ++i) {
        const SpotLight& s = v.spots[i];
        u.spotPos[i] = glm::vec4(s.position, s.range);
        // Angles are stored as cosines, which compare directly with a dot product of directions. A
        // wider angle gives a smaller cosine: 60 degrees is 0.5, 30 degrees about 0.87.
        u.spotDir[i] = glm::vec4(glm::normalize(s.direction), std::cos(glm::radians(s.outerAngleDegrees)));
        u.spotColor[i] = glm::vec4(s.color * s.intensity, std::cos(glm::radians(s.innerAngleDegrees)));
    }
    u.counts = glm::vec4(float(spots), 0, 0, 0);
    return u;
}

// Everything needed from the list is copied into out, so out does not point at the caller's
// arrays. Clearing the vectors keeps their capacity for the next frame.
void FramePacker::pack(const FrameView& view, const DrawList& list, const std::vector<MeshKind>& kinds,
                       PackedFrame& out) {
    out.uniforms = makeFrameUniforms(view);
    out.instances.clear();
    out.draws.clear();
    out.palettes.clear();
    out.skippedItems = 0;

    auto kindOf = [&](MeshId id) { return id < kinds.size() ? kinds[id] : MeshKind::Missing; };
    auto addPaletteRow = [&](const glm::mat4* bones, int count) {
        // The row number is taken before the resize, while it still names the row about to be
        // added. Rows have a fixed length: 20 bones are followed by 12 identity matrices, and
        // bones past kMaxBones are dropped.
        const int row = out.paletteRows();
        const std::size_t base = out.palettes.size();
        out.palettes.resize(base + kMaxBones, glm::mat4(1.0f));
        std::copy_n(bones, std::min(count, kMaxBones), out.palettes.begin() + std::ptrdiff_t(base));
        return row;
    };

    // Single items: sort by (mesh, shadow flag) so that runs share one call.
    order_.clear();
    for (std::uint32_t i = 0; i < list.items.size(); ++i) {
        const DrawItem& it = list.items[i];
        const MeshKind k = kindOf(it.mesh);
        if (k == MeshKind::Missing || (k == MeshKind::Skinned && (!it.bones || it.boneCount <= 0))) {
            ++out.skippedItems;
            continue;
        }
        order_.push_back(i);
    }
    // These keys must cover every field that starts a new draw below, or equal items would end up
    // in separate runs. The index as last key gives a repeatable order, since std::sort is not
    // stable.
    std::sort(order_.begin(), order_.end(), [&](std::uint32_t a, std::uint32_t b) {
        const DrawItem& x = list.items[a];
        const DrawItem& y = list.items[b];
        if (x.mesh != y.mesh) return x.mesh < y.mesh;
        if (x.texture.texture != y.texture.texture) return x.texture.texture < y.texture.texture;
        if (x.castShadow != y.castShadow) return x.castShadow < y.castShadow;
        return a < b;
    });
    for (std::uint32_t idx : order_) {
        const DrawItem& it = list.items[idx];
        const bool skinned = kindOf(it.mesh) == MeshKind::Skinned;
        // Items on meshes 2, 1, 2 with equal texture and shadow flag are visited as 1, 0, 2 and
        // give two draws: mesh 1 with one instance from 0, mesh 2 with two from 1. Tint, emissive
        // and projection are per instance and do not split a run.
        if (out.draws.empty() || out.draws.back().mesh != it.mesh ||
            out.draws.back().texture != it.texture.texture || out.draws.back().castShadow != it.castShadow) {
            out.draws.push_back({it.mesh, it.texture.texture, skinned, it.castShadow,
                                 std::uint32_t(out.instances.size()), 0});
        }
        const float row = skinned ? float(addPaletteRow(it.bones, it.boneCount)) : 0.0f;
        out.instances.push_back({it.model, it.tint, glm::vec4(row, it.emissive, float(it.tintBones), 0),
                                 it.texture.u, it.texture.v});
        ++out.draws.back().instanceCount;
    }

    // Batches: one call each, their palettes appended as consecutive rows.
    for (const InstanceBatch& b : list.batches) {
        // A skipped batch adds one to skippedItems, however many instances it has.
        const MeshKind k = kindOf(b.mesh);
        const bool skinned = k == MeshKind::Skinned;
        if (k == MeshKind::Missing || b.count <= 0 || !b.models ||
            (skinned && (!b.palettes || b.paletteCount <= 0 || b.bonesPerPalette <= 0))) {
            ++out.skippedItems;
            continue;
        }
        int firstRow = 0;
        if (skinned) {
            // Taken before the palettes are appended, so that palette p ends up in row firstRow +
            // p.
            firstRow = out.paletteRows();
            for (int p = 0; p < b.paletteCount; ++p)
                addPaletteRow(b.palettes + std::size_t(p) * b.bonesPerPalette, b.bonesPerPalette);
        }
        out.draws.push_back({b.mesh, b.texture.texture, skinned, b.castShadow,
                             std::uint32_t(out.instances.size()), std::uint32_t(b.count)});
        for (int i = 0; i < b.count; ++i) {
            float row = 0.0f;
            if (skinned) {
                // A palette number that is too large falls back to the last one. Without a table,
                // instances cycle: with 3 palettes from row 5, instance 4 takes palette 1, row 6.
                const int p = b.paletteOfInstance ? std::min<int>(b.paletteOfInstance[i], b.paletteCount - 1)
                                                  : i % b.paletteCount;
                row = float(firstRow + p);
            }
            // The zero after the emissive is the bone mask that single items fill from tintBones,
            // so a batch tints whole instances.
            out.instances.push_back({b.models[i], b.tints ? b.tints[i] : glm::vec4(1.0f),
                                     glm::vec4(row, b.emissive, 0, 0), b.texture.u, b.texture.v});
        }
    }
}

}  // namespace rh::render
